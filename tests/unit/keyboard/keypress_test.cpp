/*
 * Tests the keypress reader against a FakeKeyboard. A table of cases sets the held keys, modifier
 * flags and layout overrides, polls once, and checks CharKeyCode, KeyPress, VirtualKeyCode and
 * NumPad. Further tests check the modifier fields, that each poll clears earlier answers while
 * CapsLock stays set, and how many update and sample calls init and poll make. They also check
 * that the default constructor reads the keyboard installed with setLive, and check the setnumpad
 * rule through a subclass that exposes it.
 */
#include "capture/keypress.h"

#include "FakeKeyboard.h"

#include <gtest/gtest.h>

namespace {

QString text(const char* s) { return QString::fromUtf8(s); }
// Builds expected text that ends in a control character, such as 28 or 0, that no string literal
// here can spell. It appends that one code point to the prefix.
QString withChar(const char* prefix, int code) {
  const char32_t c = static_cast<char32_t>(code);
  return text(prefix) + QString::fromUcs4(&c, 1);
}

// The fields follow aggregate order keys, cmd, sht, opt, ctr, caps, chars, so {{32}, false, true}
// means U held with only shift.
struct Held {
  std::set<int> keys;
  bool cmd = false, sht = false, opt = false, ctr = false, caps = false;
  std::map<int, int> chars = {};
};

struct Case {
  const char* what;
  Held held;
  QString charKeyCode;
  QString keyPress;
  int virtualKeyCode;
  bool numPad;
};

// Overwrites every field of the shared keyboard and builds a fresh keypress each time, so nothing
// carries over from an earlier case. The same kb serves as both the key state and the layout.
keypress pollWith(FakeKeyboard& kb, const Held& h) {
  kb.down = h.keys;
  kb.cmd = h.cmd, kb.sht = h.sht, kb.opt = h.opt, kb.ctr = h.ctr, kb.caps = h.caps;
  kb.chars = h.chars;
  keypress k(kb, kb);
  k.poll();
  return k;
}

}  // namespace

// Words come in the order cmd sht clk opt ctr num, then the key. Example: the last case holds no
// key but maps -1 to 13. CharKeyCode then ends in "<return>", while KeyPress stays empty and
// VirtualKeyCode is -1.
TEST(KeyText, IsBuiltFromTheHeldKeys) {
  const QString nul(QChar(0));
  const Case cases[] = {
      {"nothing held", {}, "", "", -1, false},
      {"modifiers alone", {{}, true, true}, "cmd sht ", "", -1, false},
      {"modifier keys are never the key", {{55, 56, 58, 59}, true, true}, "cmd sht ", "", -1, false},
      {"command shift space", {{49}, true, true}, "cmd sht <space>", " ", 49, false},
      {"command keypad plus", {{69}, true}, "cmd num +", "+", 69, true},
      {"command keypad minus", {{78}, true}, "cmd num -", "-", 78, true},
      {"command minus", {{27}, true}, "cmd -", "-", 27, false},
      {"command backslash", {{42}, true}, "cmd \\", "\\", 42, false},
      {"shift does not change the key", {{24}, true, true}, "cmd sht =", "=", 24, false},
      {"shift u", {{32}, false, true}, "sht u", "u", 32, false},
      {"return", {{36}}, "<return>", "\r", 36, false},
      {"keypad enter", {{76}}, "num <enter>", withChar("", 3), 76, true},
      {"tab", {{48}}, "<tab>", "\t", 48, false},
      {"delete", {{51}}, "<delete>", withChar("", 8), 51, false},
      {"escape", {{53}}, "<escape>", withChar("", 27), 53, false},
      {"caps lock after shift", {{32}, true, true, false, false, true}, "cmd sht clk u", "u", 32, false},
      {"caps lock alone", {{}, false, false, false, false, true}, "clk ", "", -1, false},
      {"every word in order", {{87}, true, true, true, true, true}, "cmd sht clk opt ctr num 5", "5", 87, true},
      {"option and control", {{32}, true, false, true, true}, "cmd opt ctr u", "u", 32, false},
      {"two letters: lower code wins", {{32, 0}, true}, "cmd a", "a", 0, false},
      {"first range before second", {{32, 69}, true}, "cmd u", "u", 32, false},
      {"left arrow", {{123}}, withChar("num ", 28), withChar("", 28), 123, true},
      {"up arrow", {{126}}, withChar("num ", 30), withChar("", 30), 126, true},
      {"function key", {{96}, true}, withChar("cmd num ", 16), withChar("", 16), 96, true},
      {"home", {{115}}, withChar("num ", 1), withChar("", 1), 115, true},
      {"forward delete", {{117}}, withChar("num ", 127), withChar("", 127), 117, true},
      {"right shift alone", {{60}, false, true}, "sht " + nul, nul, 60, false},
      {"right option alone", {{61}, false, false, true}, "opt num " + nul, nul, 61, true},
      {"right control alone", {{62}, false, false, false, true}, "ctr num " + nul, nul, 62, true},
      {"fn alone", {{63}}, "num " + nul, nul, 63, true},
      {"layout character", {{12}, true, false, false, false, false, {{12, 'a'}}}, "cmd a", "a", 12, false},
      {"character beyond ASCII", {{3}, true, false, false, false, false, {{3, 0x444}}}, text("cmd ф"), text("ф"), 3, false},
      {"key name for the no-key answer", {{}, true, false, false, false, false, {{-1, 13}}}, "cmd <return>", "", -1, false},
  };
  // One keyboard is reused for all cases. pollWith resets it before each poll.
  FakeKeyboard kb;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keypress k = pollWith(kb, c.held);
    EXPECT_EQ(k.CharKeyCode, c.charKeyCode);
    EXPECT_EQ(k.KeyPress, c.keyPress);
    EXPECT_EQ(k.VirtualKeyCode, c.virtualKeyCode);
    EXPECT_EQ(k.NumPad, c.numPad);
  }
}

TEST(KeyText, ModifierFieldsFollowTheWords) {
  FakeKeyboard kb;
  // Only U... code 0 is held, with command and option, and the fake's US table makes AsciiKeyCode
  // 'a'.
  keypress k = pollWith(kb, {{0}, true, false, true, false, false});
  EXPECT_TRUE(k.CommandKey);
  EXPECT_FALSE(k.ShiftKey);
  EXPECT_TRUE(k.OptionKey);
  EXPECT_FALSE(k.ControlKey);
  EXPECT_FALSE(k.CapsLock);
  EXPECT_EQ(k.AsciiKeyCode, 'a');
}

TEST(KeyText, EveryPollStartsAfreshButCapsLockSticks) {
  FakeKeyboard kb;
  keypress k(kb, kb);
  kb.down = {49};
  kb.cmd = kb.sht = kb.opt = kb.ctr = kb.caps = true;
  k.poll();
  EXPECT_EQ(k.CharKeyCode, "cmd sht clk opt ctr <space>");

  kb.down.clear();
  kb.cmd = kb.sht = kb.opt = kb.ctr = kb.caps = false;
  // The second poll sees nothing held. Every field resets except CapsLock, which keeps the value
  // read at the first poll.
  k.poll();
  EXPECT_EQ(k.CharKeyCode, "");
  EXPECT_EQ(k.KeyPress, "");
  EXPECT_EQ(k.VirtualKeyCode, -1);
  EXPECT_EQ(k.AsciiKeyCode, 0);
  EXPECT_FALSE(k.CommandKey || k.ShiftKey || k.OptionKey || k.ControlKey || k.NumPad);
  EXPECT_TRUE(k.CapsLock);  // read as down at an earlier poll
}

TEST(KeyText, NewReaderStartsEmptyAndPollRefreshesTheMapAndTheKeyboard) {
  FakeKeyboard kb;
  keypress k(kb, kb);
  EXPECT_EQ(k.CharKeyCode, "");
  // Before any poll VirtualKeyCode is 0, whereas a poll with nothing held sets it to -1.
  EXPECT_EQ(k.VirtualKeyCode, 0);
  EXPECT_FALSE(k.CapsLock);
  // init refreshes the layout once. poll refreshes it again and samples the key state once.
  k.init();
  EXPECT_EQ(kb.updates, 1);
  k.poll();
  EXPECT_EQ(kb.updates, 2);
  EXPECT_EQ(kb.samples, 1);
}

TEST(KeyText, DefaultReaderUsesTheInstalledKeyboard) {
  FakeKeyboard kb;
  kb.down = {32};
  kb.cmd = kb.sht = true;
  // Installs the fake as the live keyboard for readers built without arguments. It is cleared
  // before the check so later tests do not see it.
  tl::KeyState::setLive(&kb);
  tl::KeyLayout::setLive(&kb);
  keypress k;
  k.poll();
  tl::KeyState::setLive(nullptr);
  tl::KeyLayout::setLive(nullptr);
  EXPECT_EQ(k.CharKeyCode, "cmd sht u");
}

namespace {
// Inherits the keypress constructors and makes setnumpad callable from the test.
struct NumPadProbe : keypress {
  using keypress::keypress;
  using keypress::setnumpad;
};
}  // namespace

TEST(KeyText, SetNumPadRule) {
  FakeKeyboard kb;
  NumPadProbe k(kb, kb);
  // Codes are passed straight to setnumpad. The first list must answer false and the second true.
  for (int code : {44, 58, 59, 60, 0, 2, 26, 41}) EXPECT_FALSE(k.setnumpad(code)) << code;
  for (int code : {3, 27, 42, 43, 45, 54, 55, 61, 63, 64, 127}) EXPECT_TRUE(k.setnumpad(code)) << code;
}
