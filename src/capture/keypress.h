// The key-combination reader: turns the keys held on the live keyboard, whichever program has
// the focus, into a key text such as "cmd sht <space>".
#pragma once
#include <QString>
#include <cstdint>

namespace tl {
class KeyState;
class KeyLayout;
}  // namespace tl

class keypress {
 public:
  keypress();  // reads the live keyboard
  keypress(tl::KeyState& state, tl::KeyLayout& layout);

  QString CharKeyCode;         // the key text; empty when nothing is held
  int32_t VirtualKeyCode = 0;  // virtual key code of the key found down, -1 when none was
  int32_t AsciiKeyCode = 0;    // character code of that key (also asked for -1)
  bool CommandKey = false;
  bool OptionKey = false;
  bool ControlKey = false;
  bool ShiftKey = false;
  QString KeyPress;            // the key's one-character text; empty when no key was found
  bool CapsLock = false;       // Caps Lock read as down at some poll; never cleared
  bool NumPad = false;         // the key found has a virtual code from 61 to 127

  // Refreshes the key-code map of the current layout.
  void init();
  // Reads the keyboard and sets the fields.
  void poll();

 protected:
  void populate(int32_t code);
  void reset();
  bool setnumpad(int32_t code);
  void Owner() {}

 private:
  tl::KeyState* state_;
  tl::KeyLayout* layout_;
};
