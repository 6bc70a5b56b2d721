/*
 * Checks the text helpers: Val's number parsing and clamping, case-blind comparison and search,
 * one-based positions and comma fields, and replacement in text and in bytes.
 */
#include "platform/strings/Strings.h"

#include <gtest/gtest.h>

using namespace tl;

// Val reads an optional sign and then leading digits, stopping at the first other character; a
// leading space gives 0 and out-of-range values clamp to the int32 limits.
TEST(Val, ReadsSignAndLeadingDigitsAndSaturates) {
  const struct { const char* in; int32_t out; } cases[] = {
      {"12", 12},        {"12abc", 12},          {"12.5", 12},          {"", 0},
      {"abc", 0},        {"-7", -7},             {"+9", 9},             {"-", 0},
      {"99999999999", 2147483647},               {"-99999999999", -2147483647 - 1},
      {" 5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Val(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(TextSearch, IsCaseBlindAndOneBased) {
  EXPECT_TRUE(equalsNoCase("OnlyFrontFlag", "onlyfrontflag"));
  EXPECT_TRUE(equalsNoCase(QString::fromUtf8("ÄRGER"), QString::fromUtf8("ärger")));
  // Positions are one-based and 0 means not found; starting at 8 begins after the match at 7, so
  // none is found.
  EXPECT_EQ(inStr("styl  TEXT  ", "text"), 7);
  EXPECT_EQ(inStr(8, "styl  TEXT  ", "text"), 0);
  EXPECT_EQ(inStr("abc", "x"), 0);
  // Fields are numbered from 1, an empty field between two commas counts, and a field past the
  // last one is empty.
  EXPECT_EQ(NthField("a,b,,c", ",", 3), "");
  EXPECT_EQ(NthField("a,b,,c", ",", 4), "c");
  EXPECT_EQ(NthField("a,b", ",", 5), "");
  EXPECT_EQ(ReplaceAll("aXbxc", "x", "-"), "a-b-c");
  // ReplaceAll matches in any letter case, while the byte form ReplaceAllB matches case exactly.
  EXPECT_EQ(ReplaceAllB("aXbxc", "x", "-"), QByteArray("aXb-c"));
}
