// The live keyboard as the program reads it: Mac virtual key codes (0 to 127) and the modifier
// keys, whichever program has the focus. The X11 keyboard is the default; tests install fakes.
#pragma once

namespace tl {

class KeyState {
 public:
  virtual ~KeyState() = default;

  // Takes a new reading of the keyboard; the queries below answer from the last reading.
  virtual void sample() {}

  // Whether the key with this Mac virtual key code is down (Caps Lock, 57: engaged).
  virtual bool isKeyDown(int macCode) const = 0;
  virtual bool commandDown() const = 0;  // either Ctrl key
  virtual bool shiftDown() const = 0;    // either Shift key
  virtual bool optionDown() const = 0;   // either Alt key
  virtual bool controlDown() const = 0;  // either Super key
  virtual bool capsLock() const = 0;     // Caps Lock engaged

  // Whether an Alt key is down at this very moment, without taking a reading.
  virtual bool optionDownNow() { return optionDown(); }

  // Key presses that reached the program's own windows, by X server time (and X keycode), told
  // by the window layer: a press that a window answered (a menu shortcut) is not read again.
  virtual void keyDelivered(unsigned long time) {}
  virtual void keyHandled(int keycode, unsigned long time) {}
  // Whether a window of the program has the keyboard focus; the window layer installs the test.
  static void setProgramFocusTest(bool (*test)());
  static bool programFocused();

  // The keyboard the program reads: the installed one, else the X11 keyboard.
  static KeyState& live();
  // Installs another keyboard (not owned); nullptr brings back the X11 keyboard.
  static void setLive(KeyState* state);
};

// The keyboard layout: which character a key gives without modifiers.
class KeyLayout {
 public:
  virtual ~KeyLayout() = default;
  // Refreshes the map of the current layout.
  virtual void update() {}
  // The character code the current layout gives the key (Mac character codes for non-printing
  // keys); 0 when the key gives none or the code is no key (-1).
  virtual int charCode(int macCode) = 0;

  static KeyLayout& live();
  static void setLive(KeyLayout* layout);
};

// Whether an Alt key is down now (the option key of the platform's window functions).
bool optionKeyIsDown();

}  // namespace tl
