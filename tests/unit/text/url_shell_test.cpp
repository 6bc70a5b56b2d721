/*
 * Tests the line-break helpers and three escaping commands of LibraryModule. Fixed cases pin down
 * which characters each command escapes and how, and a last test checks each command against its
 * literal:: counterpart on random text.
 */
#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "text/LibraryModule.h"

using namespace LibraryModule;

TEST(LibraryModule, LineBreakCharacters) {
  EXPECT_EQ(CR(), QString(QChar(13)));
  EXPECT_EQ(LF(), QString(QChar(10)));
}

// The cases show that an escape holds the code point in uppercase hex, padded to two digits but
// never split into bytes: tab gives %09, U+0100 gives %100 and U+1F600 gives a single %1F600.
TEST(URLEncode, EncodesByCodePointAndKeepsUrlPunctuation) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a b%c", "a%20b%25c"},
      {"x/y?k=v&w=[1]#top", "x/y?k=v&w=[1]#top"},
      {"\\\"", "%5C%22"},
      {"\t\r\n", "%09%0D%0A"},
      {"\x1F", "%1F"},
      {"{~\x7F", "%7B%7E%7F"},
      {"|}", "%7C%7D"},
      {"\u00E9", "%E9"},
      {"\u0100", "%100"},
      {"\u20AC", "%20AC"},
      {"\U0001F600", "%1F600"},
      {"`@!$'()*+,-.:;<=>^_", "`@!$'()*+,-.:;<=>^_"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(URLEncode(u8(c.in)), u8(c.out)) << c.in;
  // NUL is built from QChar(0) because a C string literal would end at it.
  EXPECT_EQ(URLEncode(QString(QChar(0))), "%00");
}

TEST(URLEncodeAll, EncodesEveryCharacter) {
  EXPECT_EQ(URLEncodeAll("Ab1"), "%41%62%31");
  EXPECT_EQ(URLEncodeAll(QString(QChar(0))), "%00");
  EXPECT_EQ(URLEncodeAll(" "), "%20");
  // U+10428 takes two UTF-16 units yet comes out as one escape, %10428.
  EXPECT_EQ(URLEncodeAll(u8("\u0100\u00FF\U00010428")), "%100%FF%10428");
  EXPECT_EQ(URLEncodeAll(""), "");
}

// Line breaks and tab are spelled out as \r, \n and \t rather than backslashed, and the cases list
// which punctuation gets a backslash and which is left alone.
TEST(EscapeUnixMetaCharacter, BackslashesMetaCharactersAndSpellsLineBreaks) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a b", "a\\ b"},
      {"\\", "\\\\"},
      {"\"", "\\\""},
      {"\r\n", "\\r\\n"},
      {"a\tb", "a\\tb"},
      {"*!~=", "*!~="},
      {"$(rm -rf ~)", "\\$\\(rm\\ -rf\\ ~\\)"},
      {"'<>{}[];|?`#&", "\\'\\<\\>\\{\\}\\[\\]\\;\\|\\?\\`\\#\\&"},
      {"%^,:+/@\x01\u00E9", "%^,:+/@\x01\u00E9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeUnixMetaCharacter(u8(c.in)), u8(c.out)) << c.in;
}

TEST(UrlAndShell, OnePassEqualsTheReplacementSteps) {
  RandomText random(31337);
  for (int i = 0; i < kDifferentialCases; ++i) {
    const QString text = random.text();
    ASSERT_EQ(URLEncode(text), literal::urlEncode(text)) << describe(text);
    ASSERT_EQ(URLEncodeAll(text), literal::urlEncodeAll(text)) << describe(text);
    ASSERT_EQ(EscapeUnixMetaCharacter(text), literal::escapeUnixMetaCharacter(text)) << describe(text);
  }
}
