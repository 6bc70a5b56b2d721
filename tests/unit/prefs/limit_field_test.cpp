// The clipboard-limit field: typed keys it takes and the limit its text gives.
#include "prefs/LimitField.h"

#include <gtest/gtest.h>

TEST(LimitField, TakesDigitsSeparatorsAndControlKeysOnly) {
  const struct { QString key; bool passes; } cases[] = {
      {"0", true}, {"5", true}, {"9", true}, {",", true}, {".", true},
      {"\b", true}, {"\t", true}, {"\r", true}, {"\x1b", true}, {QString(QChar(31)), true},
      {"a", false}, {"Z", false}, {" ", false}, {"-", false}, {"+", false}, {"e", false},
      {QString(QChar(127)), false}, {QString::fromUtf8("\xc3\xa9"), false}, {QString::fromUtf8("\xd9\xa3"), false},
      // Texts of several characters (from an input method): all of them must pass.
      {"12", true}, {"1a", false}, {"a1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LimitField::passesKey(c.key), c.passes) << c.key.toStdString();
}

TEST(LimitField, LimitFromTextReadsTheLeadingNumber) {
  const struct { QString text; int32_t limit; } cases[] = {
      {"12", 12}, {"0", 0}, {"007", 7}, {"", 0}, {"1,000", 1}, {"12.9", 12}, {".5", 0},
      {" 12 ", 12}, {"+3", 3}, {"abc", 0},
      // Only pasted text can hold a sign; a negative limit means no limit.
      {"-5", 0},
      // Beyond 32 bits the number saturates.
      {"99999999999", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(LimitField::limitFromText(c.text), c.limit) << c.text.toStdString();
}
