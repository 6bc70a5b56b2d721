/*
 * Turns an X11 keysym into the code point it types. Ordinary keysyms go through xkbcommon, and
 * dead keys are answered from a small table of their accents instead.
 */
#include "platform/keyboard/KeysymChar.h"

#include <xkbcommon/xkbcommon.h>

namespace tl {

namespace {

struct DeadKey {
  unsigned long keysym;
  int accent;
};

// Each dead keysym paired with the accent code point returned for it; the table is scanned
// linearly before xkbcommon is asked.
constexpr DeadKey deadKeys[] = {
    {XKB_KEY_dead_grave, 0x60},       {XKB_KEY_dead_acute, 0xB4},      {XKB_KEY_dead_circumflex, 0x5E},
    {XKB_KEY_dead_tilde, 0x7E},       {XKB_KEY_dead_macron, 0xAF},     {XKB_KEY_dead_breve, 0x2D8},
    {XKB_KEY_dead_abovedot, 0x2D9},   {XKB_KEY_dead_diaeresis, 0xA8},  {XKB_KEY_dead_abovering, 0x2DA},
    {XKB_KEY_dead_doubleacute, 0x2DD}, {XKB_KEY_dead_caron, 0x2C7},    {XKB_KEY_dead_cedilla, 0xB8},
    {XKB_KEY_dead_ogonek, 0x2DB},
};

}  // namespace

int keysymChar(unsigned long keysym) {
  // Keysym 0 (NoSymbol, also what keysymAt gives for a missing entry) answers 0 without any
  // lookup.
  if (keysym == 0) return 0;
  for (const DeadKey& d : deadKeys)
    if (d.keysym == keysym) return d.accent;
  return static_cast<int>(xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym)));
}

}  // namespace tl
