/*
 * Checks the table that maps accented letters to plain replacements and the
 * removeInternationalCharacters command built on it. The first test rebuilds the expected table
 * row by row from letter groups, then compares the table's set of letters with a computed range of
 * code points. The other tests run fixed cases through both the QString and QByteArray overloads
 * and check bytes that are not valid UTF-8. The last one compares each overload with
 * literal::removeInternationalCharacters on random input.
 */
#include "text/InternationalCharacters.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace TextTransform;

TEST(InternationalTable, HoldsExactlyTheListedLettersInGroupOrder) {
  // Each replacement with its letters, in table order.
  const struct {
    const char* replacement;
    const char* letters;
  } groups[] = {
      {"A", "ÀÁÂÃÄÅĀĄĂ"},
      {"AE", "Æ"},
      {"C", "ÇĆČĈĊ"},
      {"D", "ĎĐ"},
      {"E", "ÈÉÊËĒĘĚĔĖ"},
      {"G", "ĜĞĠĢ"},
      {"H", "ĤĦ"},
      {"I", "ÌÍÎÏĪĨĬĮİ"},
      {"IJ", "Ĳ"},
      {"J", "Ĵ"},
      {"K", "Ķ"},
      {"L", "ŁĽĹĻĿ"},
      {"N", "ÑŃŇŅ"},
      {"NJ", "Ŋ"},
      {"O", "ÒÓÔÕÖØŌŐŎ"},
      {"OE", "Œ"},
      {"R", "ŔŘŖ"},
      {"S", "ŚŠŞŜȘ"},
      {"T", "ŤŢŦȚ"},
      {"U", "ÙÚÛÜŪŮŰŬŨŲ"},
      {"W", "Ŵ"},
      {"Y", "ÝŶŸ"},
      {"Z", "ŹŽŻ"},
      {"a", "àáâãäåāąă"},
      {"ae", "æ"},
      {"c", "çćčĉċ"},
      {"d", "ďđ"},
      {"e", "èéêëēęěĕė"},
      {"f", "ƒ"},
      {"g", "ĝğġģ"},
      {"h", "ĥħ"},
      {"i", "ìíîïīĩĭįı"},
      {"ij", "ĳ"},
      {"j", "ĵ"},
      {"k", "ķĸ"},
      {"l", "łľĺļŀ"},
      {"n", "ñńňņŉŋ"},
      {"o", "òóôõöøōőŏ"},
      {"oe", "œ"},
      {"r", "ŕřŗ"},
      {"s", "śšşŝș"},
      {"t", "ťţŧț"},
      {"u", "ùúûüūůűŭũų"},
      {"w", "ŵ"},
      {"y", "ýÿŷ"},
      {"z", "žżź"},
      {"b", "ß"},
  };
  // Each group expands to one row per letter, all with the group's replacement, so the "A" group
  // gives nine rows. Every letter here fits in one UTF-16 unit, which is what lets
  // letter.unicode() stand for it.
  std::vector<std::pair<char16_t, QString>> expected;
  for (const auto& g : groups) {
    for (QChar letter : u8(g.letters)) expected.emplace_back(letter.unicode(), QString(g.replacement));
  }
  // ASSERT rather than EXPECT, because with unequal sizes the indexed loop below would read past
  // the end of one of the vectors.
  ASSERT_EQ(expected.size(), internationalCharacterTable.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(internationalCharacterTable[i].letter, expected[i].first) << "row " << i;
    EXPECT_EQ(QString(internationalCharacterTable[i].replacement), expected[i].second) << "row " << i;
  }

  // Every letter from U+00C0 to U+017E (the signs U+00D7 and U+00F7 are no letters) but four, and U+0192 and U+0218 to U+021B, once each.
  std::set<char16_t> letters;
  for (const auto& row : internationalCharacterTable) letters.insert(row.letter);
  // The wanted set below has 0x17E - 0xC0 + 1 = 191 code points, less the 6 excluded ones, plus 5
  // more, which makes 190.
  EXPECT_EQ(letters.size(), 190u);
  std::set<char16_t> wanted;
  for (char16_t c = 0xC0; c <= 0x17E; ++c) {
    if (c != 0xD0 && c != 0xDE && c != 0xF0 && c != 0xFE && c != 0xD7 && c != 0xF7) wanted.insert(c);
  }
  for (char16_t c : {0x192, 0x218, 0x219, 0x21A, 0x21B}) wanted.insert(c);
  EXPECT_EQ(letters, wanted);
}

TEST(RemoveInternationalCharacters, ReplacesTableLettersOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain text, 100%", "plain text, 100%"},
      {"caf\u00E9", "cafe"},
      {"Stra\u00DFe", "Strabe"},
      {"\u00C6r\u00F8", "AEro"},
      {"\u014A\u014B", "NJn"},
      {"\u0149", "n"},
      {"\u00C0\u00E0", "Aa"},
      {"\u013F\u0140\u0130\u0131\u0138\u0192", "LlIikf"},
      {"\u0110\u0126\u0141\u00D8\u0166\u0111\u0127\u0142\u00F8\u0167", "DHLOTdhlot"},
      {"\u0132\u0133\u0152\u0153\u00E6", "IJijOEoeae"},
      {"\u0218\u0219\u021A\u021B", "SsTt"},
      {"e\u0301", "e\u0301"},
      {"\u00DE\u00F0\u017F\u1E9E\u01FC\u00D0\u00FE\u0191\u00D7\u00F7\u00AA\u00BA\u00B5", "\u00DE\u00F0\u017F\u1E9E\u01FC\u00D0\u00FE\u0191\u00D7\u00F7\u00AA\u00BA\u00B5"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Both overloads run on every case, so the byte form must give exactly the UTF-8 of the string
    // form's result.
    EXPECT_EQ(removeInternationalCharacters(u8(c.in)), u8(c.out)) << c.in;
    EXPECT_EQ(removeInternationalCharacters(QByteArray(c.in)), QByteArray(c.out)) << c.in;
  }
  // Every replacement is plain ASCII, so a second pass finds nothing left to change and must
  // return its input.
  const QString once = removeInternationalCharacters(u8("\u00C6r\u00F8 \u0149 caf\u00E9"));
  EXPECT_EQ(removeInternationalCharacters(once), once);
}

TEST(RemoveInternationalCharacters, MatchesBytesInTextThatIsNotUtf8) {
  // A stray lead byte, a lone continuation byte and a cut-off letter stay; whole letters change.
  EXPECT_EQ(removeInternationalCharacters(QByteArray("\xC3\xC3\xA9\xA9 \xC3", 6)), QByteArray("\xC3" "e\xA9 \xC3", 5));
  // The leading and trailing bytes belong to no letter and stay, while the middle two-byte letter
  // becomes L, so four bytes become three.
  EXPECT_EQ(removeInternationalCharacters(QByteArray("\xFF\xC5\x81\x80", 4)), QByteArray("\xFFL\x80", 3));
}

TEST(RemoveInternationalCharacters, OnePassEqualsTheTableSteps) {
  RandomText random(190);
  for (int i = 0; i < kDifferentialCases; ++i) {
    const QByteArray bytes = random.bytes();
    // ASSERT ends the loop at the first differing input. The text case compares against the byte
    // version run on the text's UTF-8 and decoded back.
    ASSERT_EQ(removeInternationalCharacters(bytes), literal::removeInternationalCharacters(bytes)) << describe(bytes);
    const QString text = random.text();
    ASSERT_EQ(removeInternationalCharacters(text),
              QString::fromUtf8(literal::removeInternationalCharacters(text.toUtf8())))
        << describe(text);
  }
}
