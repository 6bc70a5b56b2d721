/*
 * Holds the fixed rows of the scratch pad's size, style and colour menus and the lookups between
 * rows and attributes. The eight named colours and eight sizes come first in their menus, so a
 * table index is also the menu row; anything unmatched maps to kCustomRow. Text lookups compare
 * case-blind.
 */
#include "windows/ScratchPadMenus.h"

#include "platform/strings/Strings.h"

namespace ScratchPadMenus {

namespace {

struct NamedColor {
  const char* name;
  tl::Color color;
};

const NamedColor kColors[] = {
    {"Black", {0, 0, 0}},       {"Gray", {127, 127, 127}}, {"Blue", {0, 0, 255}},     {"Cyan", {0, 255, 255}},
    {"Green", {0, 255, 0}},     {"Magenta", {255, 0, 255}}, {"Red", {255, 0, 0}},     {"Yellow", {255, 255, 0}},
};

const double kSizes[] = {9, 10, 12, 18, 24, 36, 72, 96};

}  // namespace

const QStringList& sizeRows() {
  static const QStringList rows = {"9", "10", "12", "18", "24", "36", "72", "96", "-", "Custom"};
  return rows;
}

const QStringList& styleRows() {
  static const QStringList rows = {"Plain", "-", "Bold", "Italic", "Underline"};
  return rows;
}

const QStringList& colorRows() {
  static const QStringList rows = [] {
    QStringList r;
    for (const NamedColor& c : kColors) r << QLatin1String(c.name);
    r << "-" << "Custom";
    return r;
  }();
  return rows;
}

int colorRow(tl::Color c) {
  // The bound 8 is the number of kColors entries, and each index equals its menu row.
  for (int i = 0; i < 8; ++i)
    if (kColors[i].color == c) return i;
  return kCustomRow;
}

tl::Color colorForRow(const QString& rowText) {
  for (const NamedColor& c : kColors)
    if (tl::equalsNoCase(rowText, QLatin1String(c.name))) return c.color;
  return tl::RGB(0, 0, 0);
}

int sizeRow(double size) {
  // The bound 8 is the number of kSizes entries, and each index matches the size row with the same
  // text.
  for (int i = 0; i < 8; ++i)
    if (kSizes[i] == size) return i;
  return kCustomRow;
}

double sizeForRow(const QString& rowText) { return tl::Val(rowText); }

int fontIndex(const QStringList& fonts, const QString& name) {
  int found = -1;
  for (int i = 0; i < fonts.size(); ++i)
    if (tl::equalsNoCase(fonts[i], name)) found = i;
  return found;
}

StyleAction styleAction(const QString& rowText) {
  if (tl::equalsNoCase(rowText, QStringLiteral("Plain"))) return StyleAction::Plain;
  if (tl::equalsNoCase(rowText, QStringLiteral("Bold"))) return StyleAction::Bold;
  if (tl::equalsNoCase(rowText, QStringLiteral("Italic"))) return StyleAction::Italic;
  if (tl::equalsNoCase(rowText, QStringLiteral("Underline"))) return StyleAction::Underline;
  return StyleAction::None;
}

}  // namespace ScratchPadMenus
