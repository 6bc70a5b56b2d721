/*
 * Checks the two ASCII-only transforms. The menu form removes controls other than CR and LF, and
 * U+0080 to U+00FF, by exact match, while the global form also removes their case partners. Both
 * are compared with the literal removal passes on random texts, and the global form also on every
 * BMP character.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/AsciiPrintables.h"

using namespace TextTransform;

// U+0178 survives the menu form because only the exact listed code points are removed.
TEST(AsciiPrintablesOnly, RemovesControlsAndLatin1ButKeepsLineBreaksAndHigherCodes) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"one\ttwo", "onetwo"},
      {"a\rb\nc\r\nd", "a\rb\nc\r\nd"},
      {"\x7F", "\x7F"},
      {"\u0080x\u00FF", "x"},
      {"\u0100\u20AC", "\u0100\u20AC"},
      {"e\u0301 \u00E9", "e\u0301 "},
      {"\u00A0\u00DF\u00E9\x01\x1F", ""},
      {"\u0178\u00FF", "\u0178"},
      {"\U0001F600", "\U0001F600"},
  };
  for (const auto& c : cases) EXPECT_EQ(asciiPrintablesOnly(u8(c.in)), u8(c.out)) << c.in;
}

TEST(AsciiPrintablesOnly, GlobalFormAlsoTakesCasePartnersOfRemovedLetters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\u0178\u00FF", ""},        // capital Y with diaeresis goes with y with diaeresis
      {"\u039C\u03BC\u00B5", ""},  // Greek mu and micro sign share a folding
      {"\u212B\u00C5", ""},        // Angstrom sign folds to a with ring
      {"\u1E9E", ""},              // capital sharp s folds to sharp s
      {"e\u0301\u0100\u20AC\r\n\x7F", "e\u0301\u0100\u20AC\r\n\x7F"},
      {"\t\x01", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(asciiPrintablesOnlyCaseBlind(u8(c.in)), u8(c.out)) << c.in;
}

// Every BMP code point outside the surrogate range, 63,488 characters, goes through both versions
// as one text.
TEST(AsciiPrintablesOnly, GlobalFormMatchesTheCaseBlindReplacementForEveryCharacter) {
  QString all;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) all += QChar(char16_t(c));
  }
  EXPECT_EQ(asciiPrintablesOnlyCaseBlind(all), literal::asciiPrintablesOnlyCaseBlind(all));
}

TEST(AsciiPrintablesOnly, OnePassEqualsTheRemovalPasses) {
  RandomText random(4242);
  for (int i = 0; i < kDifferentialCases; ++i) {
    const QString text = random.text();
    // The menu form is checked against byte removals on the UTF-8, converted back to text for the
    // comparison.
    ASSERT_EQ(asciiPrintablesOnly(text), QString::fromUtf8(literal::asciiPrintablesOnlyBytes(text.toUtf8())))
        << describe(text);
    ASSERT_EQ(asciiPrintablesOnlyCaseBlind(text), literal::asciiPrintablesOnlyCaseBlind(text)) << describe(text);
  }
}
