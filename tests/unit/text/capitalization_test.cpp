/*
 * Tests capitalizeSentences on fixed cases and against the literal field passes on random texts,
 * and checks that the other case commands convert a whole text.
 */
#include "text/Capitalization.h"

#include <gtest/gtest.h>

#include "TextTestSupport.h"

using namespace TextTransform;

// Separators are ., ?, :, CR and LF, but not !; blanks after a separator become spaces, and title
// case rather than upper case is used, as the U+01C6 row shows.
TEST(CapitalizeSentences, TitlecasesTheFirstCharacterAfterEachSeparator) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"hello world. this is it? yes: no", "Hello world. This is it? Yes: No"},
      {"wow! great", "Wow! great"},
      {"file.txt is 3.5 kb", "File.Txt is 3.5 kb"},
      {"End.", "End."},
      {"wait..now", "Wait..Now"},
      {"  hello. there", "  hello. There"},
      {"a. bOOK", "A. BOOK"},
      {"one\rtwo\nthree", "One\rTwo\nThree"},
      {"one\r\ntwo", "One\r\nTwo"},
      {".\tx", ". X"},
      {"x.\t \ty", "X.   Y"},
      {"no separator here", "No separator here"},
      {"q", "Q"},
      {"\u01C6ungla. \u01C6x", "\u01C5ungla. \u01C5x"},  // title case, not upper case
      {"\u00E9t\u00E9. \u00E0 bient\u00F4t", "\u00C9t\u00E9. \u00C0 bient\u00F4t"},
      {"\U00010428. \U00010428", "\U00010400. \U00010400"},  // above U+FFFF
      {"\tx. y", "\tx. Y"},                                  // a blank at the start stays as it is
  };
  for (const auto& c : cases) EXPECT_EQ(capitalizeSentences(u8(c.in)), u8(c.out)) << c.in;
}

TEST(CapitalizeSentences, OnePassEqualsTheFieldPasses) {
  RandomText random(77);
  for (int i = 0; i < kDifferentialCases; ++i) {
    QString text = random.text();
    // RandomText can draw zero pieces; an empty text is replaced by "x" before the comparison.
    if (text.isEmpty()) text = "x";
    ASSERT_EQ(capitalizeSentences(text), literal::capitalizeSentences(text)) << describe(text);
  }
}

TEST(CaseCommands, ConvertTheWholeText) {
  // Sharp s uppercases to SS, so the result is one character longer than the input.
  EXPECT_EQ(allUppercase(u8("Stra\u00DFe caf\u00E9 \U00010428")), u8("STRASSE CAF\u00C9 \U00010400"));
  EXPECT_EQ(allLowercase(u8("\u00C9COLE \u00C6R\u00D8 \U00010400")), u8("\u00E9cole \u00E6r\u00F8 \U00010428"));
  EXPECT_EQ(capitalizeWords(u8("hELLO wORLD")), u8("Hello World"));
}
