/*
 * Implements both KeyState and KeyLayout over one lazily opened X display. sample drains XInput2
 * raw key events into the KeyLatch and reads the whole keymap with XQueryKeymap. It takes Caps
 * Lock from the XKB state and stores the latch's result as the reading that isKeyDown and the
 * modifier queries answer from. update reloads the XKB keysym map only when an XKB or
 * MappingNotify event has marked it stale, and records the active group; charCode looks characters
 * up in that map. The connection is tried once; without it, readings are empty and only fixed
 * characters are known.
 */
#include "platform/keyboard/X11Keyboard.h"

#include "platform/keyboard/KeysymChar.h"
#include "platform/keyboard/MacKeyTable.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace tl {

namespace {

// Keys that count as the key of a combination: those of the scanned Mac codes (all but 55 to 59).
KeyLatch::Keys combinationKeys() {
  KeyLatch::Keys keys;
  for (int code = 0; code < kMacKeyCodeCount; ++code) {
    // Mac codes 55 to 59 are the command, shift, caps lock, option and control keys of the table.
    if (code >= 55 && code <= 59) continue;
    for (unsigned char kc : macKeyXKeycodes(code)) keys.set(kc);
  }
  return keys;
}

}  // namespace

X11Keyboard& X11Keyboard::instance() {
  static X11Keyboard* keyboard = new X11Keyboard;  // lives until exit; the connection with it
  return *keyboard;
}

X11Keyboard::X11Keyboard() : latch_(combinationKeys()) {}

bool X11Keyboard::connect() {
  // A failed XOpenDisplay is not retried: every later call answers false at once.
  if (triedConnect_) return display_ != nullptr;
  triedConnect_ = true;
  XInitThreads();  // the clipboard reader uses Xlib from a thread of its own
  display_ = XOpenDisplay(nullptr);
  if (!display_) return false;

  int opcode = 0, event = 0, error = 0;
  if (XQueryExtension(display_, "XInputExtension", &opcode, &event, &error)) {
    int major = 2, minor = 2;  // 2.1 and later deliver raw events during other clients' grabs too
    if (XIQueryVersion(display_, &major, &minor) == Success && major >= 2) {
      unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
      XISetMask(bits, XI_RawKeyPress);
      XISetMask(bits, XI_RawKeyRelease);
      XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
      // The opcode is recorded only when the selection succeeded. Otherwise it stays -1, which
      // matches no extension, and drainEvents feeds the latch nothing.
      if (XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1) == Success) xiOpcode_ = opcode;
    }
  }
  int xkbOpcode = 0, xkbError = 0, xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
  if (XkbQueryExtension(display_, &xkbOpcode, &xkbEventBase_, &xkbError, &xkbMajor, &xkbMinor)) {
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
  } else {
    // XkbQueryExtension may have written this field before failing. Resetting it to -1 marks XKB
    // absent, which turns off Caps Lock reading and map updates.
    xkbEventBase_ = -1;
  }
  XFlush(display_);
  return true;
}

void X11Keyboard::drainEvents() {
  while (XPending(display_) > 0) {
    XEvent ev;
    XNextEvent(display_, &ev);
    if (ev.type == GenericEvent && ev.xcookie.extension == xiOpcode_) {
      if (XGetEventData(display_, &ev.xcookie)) {
        const auto* raw = static_cast<const XIRawEvent*>(ev.xcookie.data);
        // Autorepeat presses are skipped, so a held key gives the latch one press with the time it
        // first went down.
        if (ev.xcookie.evtype == XI_RawKeyPress && !(raw->flags & XIKeyRepeat))
          latch_.press(raw->detail, KeyLatch::ServerTime(raw->time));
        else if (ev.xcookie.evtype == XI_RawKeyRelease)
          latch_.release(raw->detail);
        XFreeEventData(display_, &ev.xcookie);
      }
    } else if ((xkbEventBase_ >= 0 && ev.type == xkbEventBase_) || ev.type == MappingNotify) {
      mapStale_ = true;
    }
  }
}

void X11Keyboard::queryKeymap(KeyLatch::Keys& keys) {
  // XQueryKeymap fills 32 bytes, with keycode i at bit i%8 of byte i/8. For example, keycode 50 is
  // byte 6, bit 2.
  char bytes[32] = {};
  XQueryKeymap(display_, bytes);
  keys.reset();
  for (int i = 0; i < 256; ++i)
    if (static_cast<unsigned char>(bytes[i / 8]) & (1u << (i % 8))) keys.set(i);
}

void X11Keyboard::sample() {
  // Without a display the reading is cleared, so every key and modifier query answers false.
  if (!connect()) {
    reading_.reset();
    capsEngaged_ = false;
    return;
  }
  drainEvents();
  KeyLatch::Keys live;
  queryKeymap(live);
  XkbStateRec state{};
  capsEngaged_ = xkbEventBase_ >= 0 && XkbGetState(display_, XkbUseCoreKbd, &state) == Success &&
                 (state.locked_mods & LockMask);
  // Events are drained before the keymap is read, so the latch has seen the presses up to this
  // reading before it merges them with the live keys.
  reading_ = latch_.sample(live, KeyLatch::Clock::now(), programFocused());
}

bool X11Keyboard::isKeyDown(int macCode) const {
  // Mac code 57 answers the locked Caps Lock state, not whether the key itself is held.
  if (macCode == 57) return capsEngaged_;
  for (unsigned char kc : macKeyXKeycodes(macCode))
    if (reading_.test(kc)) return true;
  return false;
}

bool X11Keyboard::commandDown() const { return reading_.test(xkey::ControlL) || reading_.test(xkey::ControlR); }
bool X11Keyboard::shiftDown() const { return reading_.test(xkey::ShiftL) || reading_.test(xkey::ShiftR); }
bool X11Keyboard::optionDown() const { return reading_.test(xkey::AltL) || reading_.test(xkey::AltR); }
bool X11Keyboard::controlDown() const { return reading_.test(xkey::SuperL) || reading_.test(xkey::SuperR); }
bool X11Keyboard::capsLock() const { return capsEngaged_; }

// Reads the keymap directly, without draining events or touching reading_, so latched taps and
// handled presses do not count here.
bool X11Keyboard::optionDownNow() {
  if (!connect()) return false;
  KeyLatch::Keys live;
  queryKeymap(live);
  return live.test(xkey::AltL) || live.test(xkey::AltR);
}

void X11Keyboard::keyDelivered(unsigned long time) { latch_.delivered(KeyLatch::ServerTime(time)); }

void X11Keyboard::keyHandled(int keycode, unsigned long time) {
  latch_.handled(keycode, KeyLatch::ServerTime(time), KeyLatch::Clock::now());
}

void X11Keyboard::update() {
  if (!connect() || xkbEventBase_ < 0) return;
  drainEvents();
  // A failed XkbGetMap keeps the old map and leaves it stale, so the next update tries again.
  if (mapStale_ || !map_) {
    XkbDescPtr fresh = XkbGetMap(display_, XkbKeySymsMask, XkbUseCoreKbd);
    if (fresh) {
      if (map_) XkbFreeKeyboard(map_, 0, True);
      map_ = fresh;
      mapStale_ = false;
    }
  }
  XkbStateRec state{};
  if (XkbGetState(display_, XkbUseCoreKbd, &state) == Success) group_ = state.group;
}

unsigned long X11Keyboard::keysymAt(int keycode, int level) const {
  if (!map_ || !map_->map || keycode < map_->min_key_code || keycode > map_->max_key_code) return 0;
  const int groups = XkbKeyNumGroups(map_, keycode);
  if (groups <= 0) return 0;
  // The active group wraps on keys with fewer groups: group 2 on a key with one group uses group
  // 0.
  const int group = group_ % groups;
  if (level >= XkbKeyGroupsWidth(map_, keycode)) return 0;
  return XkbKeySymEntry(map_, keycode, level, group);
}

int X11Keyboard::charCode(int macCode) {
  const int fixed = macKeyFixedChar(macCode);
  if (fixed >= 0) return fixed;
  const auto keycodes = macKeyXKeycodes(macCode);
  if (keycodes.empty()) return 0;
  // The map is loaded once on first need; later changes come in only through calls to update.
  if (!map_) update();
  // Keypad keys also try the second level, and the first keysym that gives a character wins. Only
  // the first X keycode of a key is looked up, 103 for Mac code 95.
  const int levels = macKeyIsKeypad(macCode) ? 2 : 1;
  for (int level = 0; level < levels; ++level)
    if (int c = keysymChar(keysymAt(keycodes[0], level))) return c;
  return 0;
}

}  // namespace tl
