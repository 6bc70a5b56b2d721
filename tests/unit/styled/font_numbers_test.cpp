// Classic font numbers and the installed families that stand in for them.
#include <QFontDatabase>
#include <QHash>
#include <gtest/gtest.h>

#include "platform/styled/FontNumbers.h"

using namespace tl;

// Classic names, in any letter case, and common substitute families map to the classic numbers,
// for example Arial to 21; an empty name gives 1, and classicFontName gives "" for an unlisted
// number such as 17.
TEST(FontNumbers, ClassicNamesAndTheirStandInsGiveTheClassicNumbers) {
  const struct {
    const char* family;
    int number;
  } cases[] = {
      {"Chicago", 0},   {"New York", 2},         {"Geneva", 3},           {"geneva", 3},
      {"Monaco", 4},    {"Times", 20},           {"Helvetica", 21},       {"Courier", 22},
      {"Symbol", 23},   {"Palatino", 16},        {"Times New Roman", 20}, {"Liberation Serif", 20},
      {"Arial", 21},    {"Nimbus Sans", 21},     {"Courier New", 22},     {"DejaVu Sans Mono", 4},
      {"DejaVu Sans", 3}, {"DejaVu Serif", 2},   {"", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(fontNumberForFamily(QString::fromLatin1(c.family)), c.number) << c.family;
  EXPECT_EQ(classicFontName(22), "Courier");
  EXPECT_EQ(classicFontName(1), "Geneva");
  EXPECT_EQ(classicFontName(17), "");
}

TEST(FontNumbers, EveryClassicNumberDrawsWithAnInstalledFamily) {
  // The test is skipped when the system has no fonts at all.
  if (QFontDatabase::families().isEmpty()) GTEST_SKIP() << "no fonts installed";
  for (int number : {0, 1, 2, 3, 4, 5, 13, 14, 15, 16, 18, 20, 21, 22, 23, 33, 34})
    EXPECT_TRUE(QFontDatabase::hasFamily(fontFamilyForNumber(number))) << number << " " << fontFamilyForNumber(number).toStdString();
  // Serif, sans and monospaced numbers keep their kind where such fonts exist.
  EXPECT_EQ(fontNumberForFamily(fontFamilyForNumber(4)), 4);
  EXPECT_NE(fontFamilyForNumber(20), fontFamilyForNumber(22));
  // A number nobody knows draws with the application font.
  EXPECT_EQ(fontFamilyForNumber(999), fontFamilyForNumber(1));
  EXPECT_EQ(fontFamilyForNumber(-7), fontFamilyForNumber(1));
}

TEST(FontNumbers, OtherInstalledFamiliesComeBackFromTheirNumbers) {
  QHash<int, int> uses;
  const QStringList families = QFontDatabase::families();
  // Counts how many families share each number, because a shared number can map back to only one
  // family.
  for (const QString& family : families) ++uses[fontNumberForFamily(family)];
  int checked = 0;
  for (const QString& family : families) {
    const int number = fontNumberForFamily(family);
    // Numbers below 1024 belong to the classic table, and shared numbers cannot round-trip, so
    // both are skipped.
    if (number < 1024 || uses[number] > 1) continue;
    // Every other family's number must stay below 16384.
    EXPECT_LT(number, 16384) << family.toStdString();
    EXPECT_EQ(fontFamilyForNumber(number), family) << family.toStdString();
    ++checked;
  }
  // The test is skipped when every installed family is classic or shares its number.
  if (checked == 0) GTEST_SKIP() << "no installed family outside the classic table";
}
