/*
 * Checks the tl case and trim functions. Uppercase and Lowercase must equal Qt's full mappings
 * over every code point and over random texts. Titlecase must follow a word rule that a plain
 * per-code-point reference re-implements. Trim and LTrim must strip only spaces and tabs.
 */
#include <gtest/gtest.h>

#include <QList>

#include "TextTestSupport.h"
#include "platform/strings/Case.h"
#include "platform/strings/Trim.h"

using namespace tl;

namespace {

// Every code point, each once, lone surrogates left out.
QString everyCodePoint() {
  // 0x110000 code points minus the 2048 surrogates gives 1,112,064 entries.
  QList<char32_t> all;
  for (char32_t c = 0; c < 0x110000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) all.append(c);
  }
  return QString::fromUcs4(all.constData(), all.size());
}

}  // namespace

TEST(Case, UpperAndLowerFollowQtsFullMappingsEverywhere) {
  const QString all = everyCodePoint();
  EXPECT_EQ(Uppercase(all), all.toUpper());
  EXPECT_EQ(Lowercase(all), all.toLower());
  RandomText random(5);
  for (int i = 0; i < 1000; ++i) {
    const QString text = random.text(200);
    ASSERT_EQ(Uppercase(text), text.toUpper()) << describe(text);
    ASSERT_EQ(Lowercase(text), text.toLower()) << describe(text);
  }
  // Texts that get much longer: every sharp s becomes two letters.
  const QString sharp(5000, QChar(0xDF));
  // 5000 sharp s become 10000 S, so the output is twice as long.
  EXPECT_EQ(Uppercase(sharp), QString(10000, u'S'));
  const QString mixed = u8("stra\u00DFe abcdefghijklmnop \u0390").repeated(300);
  EXPECT_EQ(Uppercase(mixed), mixed.toUpper());
  // Unpaired surrogates pass through unchanged, while the letter between them is uppercased.
  const QString lone = QString(QChar(0xD800)) + "a" + QChar(0xDC00);
  EXPECT_EQ(Uppercase(lone), QString(QChar(0xD800)) + "A" + QChar(0xDC00));
}

TEST(Case, TitlecaseOfOneCharacterIsItsTitleCaseForm) {
  for (char32_t c = 0; c < 0x110000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const QString one = QString::fromUcs4(&c, 1);
    const char32_t title = titlecaseOf(c);
    ASSERT_EQ(Titlecase(one), QString::fromUcs4(&title, 1)) << std::hex << unsigned(c);
    // The title-case form stays on the same side of U+10000, so one character keeps its UTF-16
    // length.
    ASSERT_EQ(title < 0x10000, c < 0x10000) << std::hex << unsigned(c);
  }
}

TEST(Case, TitlecaseStartsWordsAfterAnythingButLettersNumbersMarksAndApostrophes) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"hello wORLD", "Hello World"},
      {"don't stop", "Don't Stop"},
      {"don\u2019t", "Don\u2019t"},
      {"o'NEIL", "O'neil"},
      {"'twas", "'twas"},  // a word never starts after an apostrophe
      {"3RD place", "3rd Place"},
      {"x-ray/TV_set", "X-Ray/Tv_Set"},
      {"caf\u00C9 \u00E9T\u00C9", "Caf\u00E9 \u00C9t\u00E9"},
      {"cafe\u0301s", "Cafe\u0301s"},  // a combining accent stays inside its word
      {"\u01C6EM", "\u01C5em"},        // title case of a digraph
      {"\u0130stanbul", "\u0130stanbul"},
      {"\u24D0\u24D1 \u24B6\u24B7", "\u24B6\u24D1 \u24B6\u24D1"},  // circled letters have case
      {"\U00010428\U00010400", "\U00010400\U00010428"},
      {"line\rnext\nlast", "Line\rNext\nLast"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Titlecase(u8(c.in)), u8(c.out)) << c.in;
}

// The word rule one code point at a time, without any shortcut for ASCII.
QString titlecaseReference(const QString& text) {
  QString out;
  bool inWord = false;
  // A letter starts a word only when the previous code point left inWord false; the first letter
  // of a word is title-cased and every other code point lowercased.
  for (char32_t c : text.toUcs4()) {
    // A code point counts as cased if any of its three mappings changes it, which lets circled
    // letters such as U+24D0 start words.
    const bool cased = QChar::toLower(c) != c || QChar::toUpper(c) != c || QChar::toTitleCase(c) != c;
    const bool letter = QChar::isLetterOrNumber(c) || cased;
    const char32_t mapped = letter && !inWord ? QChar::toTitleCase(c) : QChar::toLower(c);
    out += QString::fromUcs4(&mapped, 1);
    // Marks and both apostrophes keep a word going without starting one, so "don't" stays one word
    // and "'twas" keeps its t lowercase.
    inWord = letter || QChar::isMark(c) || c == U'\'' || c == U'\u2019';
  }
  return out;
}

TEST(Case, TitlecaseEqualsTheRuleAppliedOneCharacterAtATime) {
  RandomText random(11);
  for (int i = 0; i < kDifferentialCases; ++i) {
    const QString text = random.text();
    ASSERT_EQ(Titlecase(text), titlecaseReference(text)) << describe(text);
  }
  // A letter outside ASCII right before a stretch of ASCII letters.
  EXPECT_EQ(Titlecase(u8("x\u00E9abcdefghijk \u00E9ABCDEFGHIJ")), u8("X\u00E9abcdefghijk \u00C9abcdefghij"));
}

// CR, LF and the no-break space are not trimmed; only spaces and tabs are.
TEST(Trim, RemovesSpacesAndTabsOnly) {
  const struct {
    const char* in;
    const char* trim;
    const char* ltrim;
  } cases[] = {
      {"  a b  ", "a b", "a b  "},
      {"\t a\t", "a", "a\t"},
      {"\r\n a \r\n", "\r\n a \r\n", "\r\n a \r\n"},
      {"\u00A0a\u00A0", "\u00A0a\u00A0", "\u00A0a\u00A0"},
      {" \t ", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(u8(c.in)), u8(c.trim)) << c.in;
    EXPECT_EQ(LTrim(u8(c.in)), u8(c.ltrim)) << c.in;
  }
}
