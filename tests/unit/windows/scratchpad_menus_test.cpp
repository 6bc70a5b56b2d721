// The rows of the scratch pad's pop-up buttons and their lookups.
#include <gtest/gtest.h>

#include "windows/ScratchPadMenus.h"

using namespace ScratchPadMenus;

// A "-" row is a separator, and it still counts in the row numbers the lookups below use, so
// "Custom" is row 9 in both the size menu and the colour menu.
TEST(ScratchPadMenus, RowsInTheirOrderWithSeparators) {
  EXPECT_EQ(sizeRows(), QStringList({"9", "10", "12", "18", "24", "36", "72", "96", "-", "Custom"}));
  EXPECT_EQ(styleRows(), QStringList({"Plain", "-", "Bold", "Italic", "Underline"}));
  EXPECT_EQ(colorRows(),
            QStringList({"Black", "Gray", "Blue", "Cyan", "Green", "Magenta", "Red", "Yellow", "-", "Custom"}));
}

// A colour gives rows 0 to 7 only when its RGB equals a named row exactly. Gray one unit off (128
// against 127), blue one unit off (254), and white all fall to row 9, after the separator at 8.
TEST(ScratchPadMenus, ColourRowsMatchExactlyAndEverythingElseIsCustom) {
  struct Case {
    tl::Color colour;
    int row;
  } cases[] = {
      {{0, 0, 0}, 0},       {{127, 127, 127}, 1}, {{0, 0, 255}, 2},   {{0, 255, 255}, 3},
      {{0, 255, 0}, 4},     {{255, 0, 255}, 5},   {{255, 0, 0}, 6},   {{255, 255, 0}, 7},
      {{128, 128, 128}, 9}, {{10, 20, 30}, 9},    {{0, 0, 254}, 9},   {{255, 255, 255}, 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(colorRow(c.colour), c.row) << c.colour.Red << "," << c.colour.Green << "," << c.colour.Blue;
  // Mapping each named row to its colour and back returns the same row, so the names and colours
  // in the two lookups stay paired.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(colorRow(colorForRow(colorRows()[row])), row);
  EXPECT_EQ(colorForRow("magenta"), tl::RGB(255, 0, 255)) << "names compare without letter case";
  EXPECT_EQ(colorForRow("Custom"), tl::RGB(0, 0, 0)) << "Custom applies black";
}

TEST(ScratchPadMenus, SizeRowsMatchExactlyAndTheCustomRowAppliesZero) {
  const std::pair<double, int> cases[] = {{9, 0},  {10, 1}, {12, 2}, {18, 3},  {24, 4},    {36, 5},
                                          {72, 6}, {96, 7}, {14, 9}, {0, 9},   {12.5, 9},  {-12, 9}};
  // Sizes that are not listed, such as fractional, zero or negative sizes, give row 9.
  for (const auto& [size, row] : cases) EXPECT_EQ(sizeRow(size), row) << size;
  for (int row = 0; row < 8; ++row) EXPECT_EQ(sizeRow(sizeForRow(sizeRows()[row])), row);
  EXPECT_EQ(sizeForRow("Custom"), 0);
}

TEST(ScratchPadMenus, FontLookupTakesTheLastEqualNameAndNoneWhenAbsent) {
  const QStringList fonts = {"Sans", "Serif", "sans", "Mono"};
  // "Sans" is at 0 and "sans" at 2, so getting 2 for "SANS" shows that letter case is ignored and
  // the later name is taken.
  EXPECT_EQ(fontIndex(fonts, "SANS"), 2);
  EXPECT_EQ(fontIndex(fonts, "Mono"), 3);
  EXPECT_EQ(fontIndex(fonts, "Geneva"), -1);
  EXPECT_EQ(fontIndex({}, "Sans"), -1);
}

TEST(ScratchPadMenus, StyleRowsByTheirText) {
  EXPECT_EQ(styleAction("Plain"), StyleAction::Plain);
  EXPECT_EQ(styleAction("bold"), StyleAction::Bold);
  EXPECT_EQ(styleAction("Italic"), StyleAction::Italic);
  EXPECT_EQ(styleAction("UNDERLINE"), StyleAction::Underline);
  // The separator row maps to no action.
  EXPECT_EQ(styleAction("-"), StyleAction::None);
}
