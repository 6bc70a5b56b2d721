// Font family numbers of the classic Mac table (0 system font, 1 application font, 2 New York,
// 3 Geneva, 4 Monaco, 20 Times, 21 Helvetica, 22 Courier, ...) and the installed families that
// stand in for them. A family outside the table gets a number from a hash of its name, so the
// same installed family comes back from it.
#pragma once
#include <QString>

namespace tl {

// The installed family to draw a font number with: the classic family when installed, else its
// closest installed stand-in, else a generic family of its kind; unknown numbers draw with the
// application font's family. Without a font database (no GUI application) the classic name.
QString fontFamilyForNumber(int number);
// The number of a family: a classic name or one of the usual stand-ins gives its classic number.
int fontNumberForFamily(const QString& family);
// The classic name of a table number; empty for other numbers.
QString classicFontName(int number);

}  // namespace tl
