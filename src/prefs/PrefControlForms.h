// List boxes, pop-up menus and colours in the store, written against the members those controls
// have (ListCount, ColumnCount, ColumnWidths, Cell, Selected, AddRow, List, ListIndex and their
// setters), so any control class with them can be stored. Every read and write goes through the
// store's own operations. A missing control (null) ends the operation with std::invalid_argument;
// the Set forms have removed the old entries by then.
#pragma once
#include "platform/strings/Strings.h"
#include "prefs/PreferencesItem.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace PrefControlForms {

inline QString cellName(const QString& base, int row, int column) {
  return base + QStringLiteral(" Cell(") + tl::Str(row) + u',' + tl::Str(column) + u')';
}
inline QString selName(const QString& base, int row) { return base + QStringLiteral(" Sel ") + tl::Str(row); }
inline QString itemName(const QString& base, int i) { return base + QStringLiteral(" Item ") + tl::Str(i); }

template <typename List>
void setListbox(PreferencesItem& p, const QString& base, List* list) {
  const int oldRows = p.GetPrefNumber(base + QStringLiteral(" NRows"), 0);
  const int oldColumns = p.GetPrefNumber(base + QStringLiteral(" NCols"), 0);
  p.DeletePref(base + QStringLiteral(" NRows"));
  p.DeletePref(base + QStringLiteral(" NCols"));
  p.DeletePref(base + QStringLiteral(" CWidths"));
  for (int r = 0; r < oldRows; ++r)
    for (int c = 0; c < oldColumns; ++c) p.DeletePref(cellName(base, r, c));
  for (int r = 0; r < oldRows; ++r) p.DeletePref(selName(base, r));
  if (!list) throw std::invalid_argument("SetPrefListbox needs a list box");

  p.SetPrefNumber(base + QStringLiteral(" NRows"), list->ListCount());
  p.SetPrefNumber(base + QStringLiteral(" NCols"), list->ColumnCount());
  p.SetPrefString(base + QStringLiteral(" CWidths"), list->ColumnWidths());
  for (int r = 0; r < list->ListCount(); ++r)
    for (int c = 0; c < list->ColumnCount(); ++c) p.SetPrefString(cellName(base, r, c), list->Cell(r, c));
  for (int r = 0; r < list->ListCount(); ++r)
    if (list->Selected(r)) p.SetPrefBoolean(selName(base, r), true);
}

// Meant for a list box without rows: the stored rows are added after any it has, and cells and
// selections are addressed from row 0.
template <typename List>
void getListbox(PreferencesItem& p, const QString& base, List* list) {
  if (!list) throw std::invalid_argument("GetPrefListbox needs a list box");
  const int rows = p.GetPrefNumber(base + QStringLiteral(" NRows"), list->ListCount());
  const int columns = p.GetPrefNumber(base + QStringLiteral(" NCols"), list->ColumnCount());
  list->setColumnCount(columns);
  list->setColumnWidths(p.GetPrefString(base + QStringLiteral(" CWidths"), list->ColumnWidths()));
  for (int r = 0; r < rows; ++r) {
    list->AddRow(QString());
    for (int c = 0; c < columns; ++c) list->setCell(r, c, p.GetPrefString(cellName(base, r, c), QString()));
  }
  for (int r = 0; r < rows; ++r)
    if (p.GetPrefBoolean(selName(base, r), false)) list->setSelected(r, true);
}

template <typename Menu>
void setPopupMenu(PreferencesItem& p, const QString& base, Menu* menu) {
  const int oldCount = p.GetPrefNumber(base + QStringLiteral(" Items"), 0);
  p.DeletePref(base + QStringLiteral(" Items"));
  for (int i = 0; i < oldCount; ++i) p.DeletePref(itemName(base, i));
  p.DeletePref(base + QStringLiteral(" Selection"));
  if (!menu) throw std::invalid_argument("SetPrefPopupMenu needs a pop-up menu");

  p.SetPrefNumber(base + QStringLiteral(" Items"), menu->ListCount());
  for (int i = 0; i < menu->ListCount(); ++i) p.SetPrefString(itemName(base, i), menu->List(i));
  p.SetPrefNumber(base + QStringLiteral(" Selection"), menu->ListIndex());
}

template <typename Menu>
void getPopupMenu(PreferencesItem& p, const QString& base, Menu* menu) {
  if (!menu) throw std::invalid_argument("GetPrefPopupmenu needs a pop-up menu");
  const int count = p.GetPrefNumber(base + QStringLiteral(" Items"), 0);
  for (int i = 0; i < count; ++i) menu->AddRow(p.GetPrefString(itemName(base, i), QString()));
  menu->setListIndex(p.GetPrefNumber(base + QStringLiteral(" Selection"), menu->ListIndex()));
}

// Colours as "red,green,blue"; a missing field reads as the empty text (0), a component outside
// 0 to 255 as the nearest end.
inline QString colorText(int red, int green, int blue) {
  return tl::Str(red) + u',' + tl::Str(green) + u',' + tl::Str(blue);
}
inline std::array<int, 3> colorComponents(const QString& text) {
  std::array<int, 3> rgb{};
  for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(tl::Val(tl::NthField(text, QStringLiteral(","), i + 1)), 0, 255);
  return rgb;
}

}  // namespace PrefControlForms
