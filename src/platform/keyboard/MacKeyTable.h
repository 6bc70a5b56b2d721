// Fixed map from Mac virtual key codes (ANSI Mac keyboard, 0 to 127) to X11 keycodes of the
// evdev layout, and the Mac character codes of the keys that print nothing.
#pragma once
#include <span>

namespace tl {

inline constexpr int kMacKeyCodeCount = 128;

// X11 keycodes that stand for the key; empty for codes without a key on this platform
// (52, 54, fn 63, and the unassigned codes) and outside 0 to 127.
std::span<const unsigned char> macKeyXKeycodes(int macCode);

// The Mac character code of a non-printing key (Return 13, keypad Enter 3, Tab 9, Delete 8,
// Escape 27, Space 32, arrows 28 to 31, function keys 16, Home 1, End 4, Page Up 11,
// Page Down 12, forward delete 127); -1 when the layout decides the character.
int macKeyFixedChar(int macCode);

// Keypad keys: their character is looked up on the layout's second level as well
// (the digits sit there while Num Lock is off).
bool macKeyIsKeypad(int macCode);

// X11 keycodes (evdev) of the modifier keys.
namespace xkey {
inline constexpr unsigned char ControlL = 37, ControlR = 105;
inline constexpr unsigned char ShiftL = 50, ShiftR = 62;
inline constexpr unsigned char AltL = 64, AltR = 108;
inline constexpr unsigned char SuperL = 133, SuperR = 134;
inline constexpr unsigned char CapsLock = 66;
}  // namespace xkey

}  // namespace tl
