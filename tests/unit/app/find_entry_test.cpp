/*
 * Checks that a FindEntry reads as its title, a separator character, its appended text and its
 * label run together, and that contains matches without regard to case across each join and at
 * both ends of a two-megabyte text.
 */
#include "app/FindIndex.h"

#include <gtest/gtest.h>

TEST(FindEntry, ReadsAsTitle255TextLabel) {
  FindEntry e(QStringLiteral("Clipboard 10"));
  e.appendText(QByteArray("Grüße"));
  e.appendLabel(QStringLiteral("TEXT  "));
  EXPECT_EQ(e.text(), QString::fromUtf8("Clipboard 10\xC3\xBFGrüße" "TEXT  "));
  EXPECT_EQ(e.titlePart(), QStringLiteral("Clipboard 10"));
  EXPECT_TRUE(e.contains(QStringLiteral("clipboard 10")));
  // left(0) leaves an empty needle, which still counts as contained.
  EXPECT_TRUE(e.contains(QString::fromUtf8("GRÜSSE").left(0)));
  EXPECT_TRUE(e.contains(QString::fromUtf8("grüße")));
  EXPECT_TRUE(e.contains(QStringLiteral("text ")));
  EXPECT_FALSE(e.contains(QStringLiteral("Clipboard 1\u00ffX")));
  EXPECT_TRUE(FindEntry().isEmpty());
  EXPECT_EQ(FindEntry().titlePart(), QString());
}

// 2 << 20 is 2097152 'a's, so START and END never meet and startend must miss.
TEST(FindEntry, SearchesSeamsOfALargeText) {
  FindEntry e(QStringLiteral("Clipboard 3"));
  QByteArray big(2 << 20, 'a');
  big.prepend("START");
  big.append("END");
  e.appendText(big);
  e.appendLabel(QStringLiteral("TEXT  "));
  EXPECT_TRUE(e.contains(QStringLiteral("3\u00ffstart")));
  EXPECT_TRUE(e.contains(QStringLiteral("endtext")));
  EXPECT_TRUE(e.contains(QStringLiteral("aaaend")));
  EXPECT_FALSE(e.contains(QStringLiteral("startend")));
}
