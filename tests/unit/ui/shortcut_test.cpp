/*
 * Tests that parseShortcut turns the menu shortcut texts into modifiers and a key, and that
 * shortcutMatches compares such a shortcut with a key press.
 */
#include "platform/ui/Shortcut.h"

#include <gtest/gtest.h>

using tl::parseShortcut;

// Cmd maps to ControlModifier, Control to MetaModifier and Option to AltModifier. Either + or -
// separates the parts, so in Cmd++ and Cmd+- the second character is the key. A word with a space,
// such as shift H, also counts.
TEST(Shortcut, ParsesEveryFormOfTheMenuTexts) {
  const Qt::KeyboardModifiers C = Qt::ControlModifier, S = Qt::ShiftModifier, A = Qt::AltModifier,
                              M = Qt::MetaModifier;
  const struct { const char* text; Qt::KeyboardModifiers mods; int key; } cases[] = {
      {"Cmd+Shift+D", C | S, 'D'},
      {"Cmd+Shift+Option+D", C | S | A, 'D'},
      {"Cmd+Option-Space", C | A, Qt::Key_Space},
      {"Cmd+Shift+Space", C | S, Qt::Key_Space},
      {"Cmd+Shift-U", C | S, 'U'},
      {"Cmd+-", C, '-'},
      {"Cmd++", C, '+'},
      {"Cmd+=", C, '='},
      {"Cmd+,", C, ','},
      {"Cmd+Control+H", C | M, 'H'},
      {"Cmd+Shift+Control+shift H", C | S | M, 'H'},
      {"Cmd+Shift+\\", C | S, '\\'},
      {"Cmd+N", C, 'N'},
  };
  for (const auto& c : cases) {
    const tl::Shortcut s = parseShortcut(QString::fromUtf8(c.text));
    EXPECT_EQ(s.modifiers, c.mods) << c.text;
    EXPECT_EQ(s.key, c.key) << c.text;
  }
  EXPECT_FALSE(parseShortcut("").isValid());
}

TEST(Shortcut, MatchesKeyPressesAndIgnoresShiftOnlyForSymbols) {
  EXPECT_TRUE(tl::shortcutMatches(parseShortcut("Cmd+Shift-U"), 'U', Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_FALSE(tl::shortcutMatches(parseShortcut("Cmd+U"), 'U', Qt::ControlModifier | Qt::ShiftModifier));
  // A lowercase key still matches the uppercase letter of the shortcut.
  EXPECT_TRUE(tl::shortcutMatches(parseShortcut("Cmd+U"), 'u', Qt::ControlModifier));
  // "+" needs Shift on most keyboards.
  EXPECT_TRUE(tl::shortcutMatches(parseShortcut("Cmd++"), '+', Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_TRUE(tl::shortcutMatches(parseShortcut("Cmd++"), '+', Qt::ControlModifier | Qt::KeypadModifier));
  // Only Shift is forgiven for a symbol, so an extra Alt still fails the match.
  EXPECT_FALSE(tl::shortcutMatches(parseShortcut("Cmd+-"), '-', Qt::ControlModifier | Qt::AltModifier));
}
