/*
 * Table tests for four whitespace commands, each case run through expectTable. A final test checks
 * that every command gives the same result as its literal:: counterpart on random text.
 */
#include "text/WhiteSpace.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

using namespace TextTransform;

namespace {

struct Case {
  const char* in;
  const char* out;
};

// Takes a plain function pointer, so each command must be a free function of exactly this
// signature. The input is added to the failure message.
void expectTable(QString (*command)(const QString&), std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const QString in = u8(c.in);
    EXPECT_EQ(command(in), u8(c.out)) << describe(in);
  }
}

}  // namespace

// From the cases: spaces collapse to one, and a run of three or more CR, or of three or more LF,
// shrinks to two. The ends are trimmed of spaces and tabs but not of line breaks. In CR LF pairs
// no two equal breaks touch, so nothing collapses.
TEST(RemoveExcessWhiteSpace, CollapsesSpacesAndLongLineBreakRunsThenTrims) {
  expectTable(removeExcessWhiteSpace, {
      {"one     two", "one two"},
      {"a\r\r\rb", "a\r\rb"},
      {"a\r\r\r\r\r\r\rb", "a\r\rb"},
      {"a\r\rb", "a\r\rb"},
      {"a\rb", "a\rb"},
      {"a\n\n\nb", "a\n\nb"},
      {"a\n\n\n\n\n\n\nb", "a\n\nb"},
      {"     ", ""},
      {"  word  ", "word"},
      {"\r \r \r", "\r \r \r"},                            // empty lines holding a space stay
      {"a\r\n\r\n\r\n\r\nb", "a\r\n\r\n\r\n\r\nb"},        // CR LF pairs never collapse
      {"x\t  \ty", "x\t \ty"},
      {"\t \tmiddle\t ", "middle"},                        // trimming takes tabs as well
      {"\r\nline\r\n", "\r\nline\r\n"},                    // line breaks at the ends survive
      {"a\u00A0\u00A0b", "a\u00A0\u00A0b"},                // only the space collapses
      {"", ""},
  });
}

// Here every run of equal line breaks shrinks to one and every space is removed, while tabs stay.
TEST(RemoveAllWhiteSpace, DropsSpacesAndCollapsesEveryLineBreakRun) {
  expectTable(removeAllWhiteSpace, {
      {"one two\tthree", "onetwo\tthree"},
      {"\r \r", "\r"},
      {"\r\rword", "\rword"},
      {"a\n\n\n\nb", "a\nb"},
      {"a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb"},
      {"   ", ""},
      {" x \r\n", "x\r\n"},
      {"", ""},
  });
}

TEST(RemoveLineBreaks, DeletesEveryCarriageReturnAndLineFeed) {
  expectTable(removeLineBreaks, {
      {"one\rtwo", "onetwo"},
      {"one\r\ntwo", "onetwo"},
      {"\r\n\n\r", ""},
      {"a \r\tb", "a \tb"},
      {"", ""},
  });
}

// A CR goes after each period, question mark or exclamation mark, even inside 3.14. Then each CR
// run keeps one CR if its length is odd and two if even. In end.\r\rnext the inserted CR makes a
// run of three, so one remains; a plain run of six gives two.
TEST(AddLineBreaks, BreaksAfterEveryMarkAndCollapsesCarriageReturnRunsByParity) {
  expectTable(addLineBreaks, {
      {"One. Two? Three!", "One.\r Two?\r Three!\r"},
      {"pi is 3.14", "pi is 3.\r14"},
      {"wait...", "wait.\r.\r.\r"},
      {"what?!", "what?\r!\r"},
      {"end.\rnext", "end.\r\rnext"},                 // one after the mark: two
      {"end.\r\rnext", "end.\rnext"},                 // two: one
      {"end.\r\r\rnext", "end.\r\rnext"},             // three: two
      {"end.\r\r\r\rnext", "end.\rnext"},             // four: one
      {"end.\n\nnext", "end.\r\n\nnext"},             // line feeds untouched
      {"a\r\r\rb", "a\rb"},                           // runs without a mark collapse too
      {"a\r\r\r\r\r\r\rb", "a\rb"},
      {"a\r\r\r\r\r\rb", "a\r\rb"},
      {"no marks: here; ok", "no marks: here; ok"},
      {"", ""},
  });
}

TEST(WhiteSpaceCommands, OnePassEqualsTheRepeatedReplacements) {
  RandomText random(20240611);
  for (int i = 0; i < kDifferentialCases; ++i) {
    const QString text = random.text();
    ASSERT_EQ(removeExcessWhiteSpace(text), literal::removeExcessWhiteSpace(text)) << describe(text);
    ASSERT_EQ(removeAllWhiteSpace(text), literal::removeAllWhiteSpace(text)) << describe(text);
    ASSERT_EQ(removeLineBreaks(text), literal::removeLineBreaks(text)) << describe(text);
    ASSERT_EQ(addLineBreaks(text), literal::addLineBreaks(text)) << describe(text);
  }
}
