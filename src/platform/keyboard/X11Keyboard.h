// The X11 keyboard: the global key state read with XQueryKeymap on a connection of its own, a
// latch fed by XInput2 raw key events (short taps between two readings), and the XKB layout.
// Without a display nothing is held and only the fixed characters are known.
#pragma once
#include "platform/keyboard/KeyLatch.h"
#include "platform/keyboard/KeyState.h"

struct _XDisplay;
struct _XkbDesc;

namespace tl {

class X11Keyboard final : public KeyState, public KeyLayout {
 public:
  static X11Keyboard& instance();

  void sample() override;
  bool isKeyDown(int macCode) const override;
  bool commandDown() const override;
  bool shiftDown() const override;
  bool optionDown() const override;
  bool controlDown() const override;
  bool capsLock() const override;
  bool optionDownNow() override;
  void keyDelivered(unsigned long time) override;
  void keyHandled(int keycode, unsigned long time) override;

  void update() override;
  int charCode(int macCode) override;

  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

 private:
  X11Keyboard();
  bool connect();
  void drainEvents();
  void queryKeymap(KeyLatch::Keys& keys);
  unsigned long keysymAt(int keycode, int level) const;

  _XDisplay* display_ = nullptr;
  bool triedConnect_ = false;
  int xiOpcode_ = -1;     // -1: no XInput2, no latch events
  int xkbEventBase_ = -1; // -1: no XKB
  KeyLatch latch_;
  KeyLatch::Keys reading_;
  bool capsEngaged_ = false;
  _XkbDesc* map_ = nullptr;
  bool mapStale_ = true;
  int group_ = 0;
};

}  // namespace tl
