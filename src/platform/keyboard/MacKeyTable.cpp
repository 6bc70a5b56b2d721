#include "platform/keyboard/MacKeyTable.h"

#include <array>

namespace tl {

namespace {

struct Entry {
  unsigned char count;
  unsigned char keycodes[2];
};

constexpr Entry none{0, {0, 0}};
constexpr Entry one(unsigned char k) { return {1, {k, 0}}; }
constexpr Entry two(unsigned char k1, unsigned char k2) { return {2, {k1, k2}}; }

constexpr std::array<Entry, kMacKeyCodeCount> table = {
    one(38),  one(39),  one(40),  one(41),  one(43),  one(42),  one(52),  one(53),   //   0 A S D F H G Z X
    one(54),  one(55),  one(94),  one(56),  one(24),  one(25),  one(26),  one(27),   //   8 C V section B Q W E R
    one(29),  one(28),  one(10),  one(11),  one(12),  one(13),  one(15),  one(14),   //  16 Y T 1 2 3 4 6 5
    one(21),  one(18),  one(16),  one(20),  one(17),  one(19),  one(35),  one(32),   //  24 = 9 7 - 8 0 ] O
    one(30),  one(34),  one(31),  one(33),  one(36),  one(46),  one(44),  one(48),   //  32 U [ I P Return L J '
    one(45),  one(47),  one(51),  one(59),  one(61),  one(57),  one(58),  one(60),   //  40 K ; \ , / N M .
    one(23),  one(65),  one(49),  one(22),  none,     one(9),   none,                //  48 Tab Space ` Delete - Esc -
    two(xkey::ControlL, xkey::ControlR),                                             //  55 command: either Ctrl
    one(xkey::ShiftL), one(xkey::CapsLock), one(xkey::AltL), one(xkey::SuperL),      //  56 shift caps option control
    one(xkey::ShiftR), one(xkey::AltR), one(xkey::SuperR), none,                     //  60 right shift/option/control, fn
    one(195), one(91),  none,     one(63),  none,     one(86),  none,     one(77),   //  64 F17 kp. - kp* - kp+ - clear
    one(123), one(122), one(121), one(106), one(104), none,     one(82),  one(196),  //  72 vol+ vol- mute kp/ kpEnter - kp- F18
    one(197), one(125), one(90),  one(87),  one(88),  one(89),  one(83),  one(84),   //  80 F19 kp= kp0 kp1 kp2 kp3 kp4 kp5
    one(85),  one(79),  one(198), one(80),  one(81),  one(132), one(97),  two(103, 129),  //  88 kp6 kp7 F20 kp8 kp9 yen ro kp,
    one(71),  one(72),  one(73),  one(69),  one(74),  one(75),  one(102), one(95),   //  96 F5 F6 F7 F3 F8 F9 eisu F11
    one(100), two(191, 107), one(194), two(192, 78), none, one(76), one(135), one(96),  // 104 kana F13/Print F16 F14/Scroll - F10 menu F12
    none,     two(193, 127), one(118), one(110), one(112), one(119), one(70), one(115),  // 112 - F15/Pause help(Insert) home pgup fwd-del F4 end
    one(68),  one(117), one(67),  one(113), one(114), one(116), one(111), none,      // 120 F2 pgdn F1 left right down up -
};

bool inRange(int macCode) { return macCode >= 0 && macCode < kMacKeyCodeCount; }

}  // namespace

std::span<const unsigned char> macKeyXKeycodes(int macCode) {
  if (!inRange(macCode)) return {};
  const Entry& e = table[macCode];
  return {e.keycodes, e.count};
}

int macKeyFixedChar(int macCode) {
  switch (macCode) {
    case 36: return 13;   // Return
    case 76: return 3;    // keypad Enter
    case 48: return 9;    // Tab
    case 51: return 8;    // Delete (backspace)
    case 53: return 27;   // Escape
    case 49: return 32;   // Space
    case 123: return 28;  // left
    case 124: return 29;  // right
    case 126: return 30;  // up
    case 125: return 31;  // down
    case 115: return 1;   // Home
    case 119: return 4;   // End
    case 116: return 11;  // Page Up
    case 121: return 12;  // Page Down
    case 117: return 127; // forward delete
    case 122: case 120: case 99: case 118: case 96: case 97: case 98: case 100: case 101:
    case 109: case 103: case 111: case 105: case 107: case 113: case 106: case 64: case 79:
    case 80: case 90:
      return 16;          // function keys F1 to F20
    default: return -1;
  }
}

bool macKeyIsKeypad(int macCode) {
  switch (macCode) {
    case 65: case 67: case 69: case 75: case 78: case 81: case 82: case 83: case 84: case 85:
    case 86: case 87: case 88: case 89: case 91: case 92: case 95:
      return true;
    default: return false;
  }
}

}  // namespace tl
