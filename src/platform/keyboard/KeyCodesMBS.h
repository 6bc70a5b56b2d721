// The key-code service: the character the current keyboard layout gives a key (Mac virtual
// key codes), without modifiers.
#pragma once
#include "platform/keyboard/KeyState.h"

namespace tl {

class KeyCodesMBS {
 public:
  KeyCodesMBS();  // the live layout
  explicit KeyCodesMBS(KeyLayout& layout);

  // Refreshes the map of the current layout.
  void Update();
  // The character code of the key without modifiers; Mac character codes for the non-printing
  // keys (Return 13, keypad Enter 3, Tab 9, ...); 0 for keys without one and for -1.
  int KeyCodeToAscii(int macCode);

 private:
  KeyLayout& layout_;
};

}  // namespace tl
