/*
 * Checks the key tables: which X11 keycodes each Mac code maps to, the fixed characters of Mac
 * codes, and the character keysymChar gives for a keysym. The checks cover uniqueness across the
 * whole Mac code range, known entries, and values just outside the range.
 */
#include "platform/keyboard/KeysymChar.h"
#include "platform/keyboard/MacKeyTable.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <map>

using namespace tl;

// Every X11 keycode must be at least 8 and belong to at most one Mac code. owner keeps the first
// Mac code seen, so on a duplicate emplace fails and it points at the earlier owner.
TEST(MacKeyTable, EachX11KeyStandsForOneMacCode) {
  std::map<int, int> owner;
  for (int code = 0; code < kMacKeyCodeCount; ++code) {
    for (unsigned char kc : macKeyXKeycodes(code)) {
      EXPECT_GE(kc, 8) << code;
      auto [it, fresh] = owner.emplace(kc, code);
      EXPECT_TRUE(fresh) << "keycode " << int(kc) << " for " << it->second << " and " << code;
    }
  }
}

TEST(MacKeyTable, KnownKeys) {
  // Order matters, since the lists are compared as vectors; 55 maps to 37 then 105. Empty lists
  // cover codes with no keycode and -1 and 128 outside the range.
  const struct { int mac; std::vector<int> x; } cases[] = {
      {0, {38}},   {1, {39}},   {8, {54}},   {12, {24}},   {18, {10}},   {24, {21}},  {27, {20}},
      {32, {30}},  {36, {36}},  {42, {51}},  {48, {23}},   {49, {65}},   {50, {49}},  {51, {22}},
      {53, {9}},   {55, {37, 105}}, {56, {50}}, {57, {66}}, {58, {64}}, {59, {133}}, {60, {62}},
      {61, {108}}, {62, {134}}, {69, {86}},  {76, {104}},  {78, {82}},   {82, {90}},  {92, {81}},
      {96, {71}},  {105, {191, 107}}, {111, {96}}, {115, {110}}, {117, {119}}, {122, {67}},
      {123, {113}}, {124, {114}}, {125, {116}}, {126, {111}},
      {52, {}},    {54, {}},    {63, {}},    {127, {}},    {-1, {}},     {128, {}},
  };
  for (const auto& c : cases) {
    // Copied into a vector so it compares directly with the expected list.
    auto got = macKeyXKeycodes(c.mac);
    EXPECT_EQ(std::vector<int>(got.begin(), got.end()), c.x) << c.mac;
  }
}

TEST(MacKeyTable, FixedCharacters) {
  const std::map<int, int> fixed = {
      {36, 13}, {76, 3},  {48, 9},  {51, 8},   {53, 27},  {49, 32},  {123, 28}, {124, 29},
      {126, 30}, {125, 31}, {115, 1}, {119, 4}, {116, 11}, {121, 12}, {117, 127},
      {122, 16}, {120, 16}, {99, 16}, {118, 16}, {96, 16}, {97, 16}, {98, 16}, {100, 16},
      {101, 16}, {109, 16}, {103, 16}, {111, 16}, {105, 16}, {107, 16}, {113, 16}, {106, 16},
      {64, 16}, {79, 16}, {80, 16}, {90, 16},
  };
  // Runs from -1 through kMacKeyCodeCount, so both codes just outside the range are checked too.
  // Any code absent from fixed must give -1.
  for (int code = -1; code <= kMacKeyCodeCount; ++code) {
    auto it = fixed.find(code);
    EXPECT_EQ(macKeyFixedChar(code), it == fixed.end() ? -1 : it->second) << code;
  }
}

// Keypad keysyms give their digit or sign, while keypad navigation and modifiers give 0. A Unicode
// keysym such as 0x10020AC gives the same 0x20AC as EuroSign, and dead keys give their spacing
// character.
TEST(KeysymChar, CharactersOfKeysyms) {
  const struct { unsigned long keysym; int ch; } cases[] = {
      {XKB_KEY_a, 'a'},            {XKB_KEY_equal, '='},          {XKB_KEY_backslash, '\\'},
      {XKB_KEY_KP_Add, '+'},       {XKB_KEY_KP_Subtract, '-'},    {XKB_KEY_KP_1, '1'},
      {XKB_KEY_KP_End, 0},         {XKB_KEY_Shift_L, 0},          {XKB_KEY_Cyrillic_ef, 0x444},
      {XKB_KEY_EuroSign, 0x20AC},  {0x10020AC, 0x20AC},           {XKB_KEY_dead_circumflex, '^'},
      {XKB_KEY_dead_acute, 0xB4},  {XKB_KEY_dead_diaeresis, 0xA8}, {XKB_KEY_udiaeresis, 0xFC},
      {0, 0},
  };
  // Prints the failing keysym in hex.
  for (const auto& c : cases) EXPECT_EQ(keysymChar(c.keysym), c.ch) << std::hex << c.keysym;
}
