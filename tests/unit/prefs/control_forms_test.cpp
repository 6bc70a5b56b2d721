// List boxes, pop-up menus and colours in the store, with stand-in controls.
#include "prefs/PrefControlForms.h"

#include <gtest/gtest.h>

namespace {

// The list-box calls that setListbox and getListbox make, kept in plain containers the test can
// compare.
struct FakeList {
  int columns = 1;
  QString widths = "50,*";
  QList<QStringList> rows;
  QList<bool> selected;
  int ListCount() const { return int(rows.size()); }
  int ColumnCount() const { return columns; }
  void setColumnCount(int n) { columns = n; }
  QString ColumnWidths() const { return widths; }
  void setColumnWidths(const QString& w) { widths = w; }
  QString Cell(int r, int c) const { return rows[r].value(c); }
  // Pads the row with empty cells up to column c, so getListbox can fill later columns of a
  // one-cell row made by AddRow.
  void setCell(int r, int c, const QString& t) {
    while (rows[r].size() <= c) rows[r].append(QString());
    rows[r][c] = t;
  }
  bool Selected(int r) const { return selected[r]; }
  void setSelected(int r, bool on) { selected[r] = on; }
  // Keeps rows and selected the same length, since Selected and setSelected index both by row.
  void AddRow(const QString& t) {
    rows.append(QStringList{t});
    selected.append(false);
  }
};

struct FakeMenu {
  QStringList items;
  int index = -1;
  int ListCount() const { return int(items.size()); }
  QString List(int i) const { return items[i]; }
  void AddRow(const QString& t) { items.append(t); }
  int ListIndex() const { return index; }
  void setListIndex(int i) { index = i; }
};

// Starts at 1, leaving out slot 0 of the name and value lists, so only stored entries appear as
// name=value.
QStringList entries(const PreferencesItem& p) {
  QStringList out;
  for (qsizetype i = 1; i < p.prefNames.size(); ++i) out << p.prefNames[i] + '=' + p.prefItems[i];
  return out;
}

}  // namespace

TEST(ListboxPrefs, StoresRowsColumnsCellsAndSelectionAtTheEnd) {
  PreferencesItem p;
  p.SetPrefString("L NRows", "1");
  p.SetPrefString("L NCols", "1");
  p.SetPrefString("L Cell(0,0)", "old");
  p.SetPrefString("L Sel 0", "true");
  p.SetPrefString("Other", "x");

  FakeList list;
  list.columns = 3;
  list.rows = {{"a", "b", "c"}, {"d", "e", "f"}};
  list.selected = {false, true};
  PrefControlForms::setListbox(p, "L", &list);
  // The old L entries, including the stale Sel 0, are removed and the new ones appended after
  // Other. Only selected rows get a Sel entry.
  EXPECT_EQ(entries(p), QStringList({"Other=x", "L NRows=2", "L NCols=3", "L CWidths=50,*", "L Cell(0,0)=a",
                                     "L Cell(0,1)=b", "L Cell(0,2)=c", "L Cell(1,0)=d", "L Cell(1,1)=e",
                                     "L Cell(1,2)=f", "L Sel 1=true"}));

  FakeList back;
  // Cleared so that a width of 50,* afterwards proves getListbox restored it.
  back.widths = "";
  PrefControlForms::getListbox(p, "L", &back);
  EXPECT_EQ(back.columns, 3);
  EXPECT_EQ(back.widths, "50,*");
  EXPECT_EQ(back.rows, list.rows);
  EXPECT_EQ(back.selected, list.selected);

  EXPECT_THROW(PrefControlForms::setListbox<FakeList>(p, "L", nullptr), std::invalid_argument);
  // The old L entries are removed before the null control is rejected.
  EXPECT_EQ(entries(p), QStringList({"Other=x"}));  // the old entries are gone all the same
  EXPECT_THROW(PrefControlForms::getListbox<FakeList>(p, "L", nullptr), std::invalid_argument);
}

TEST(PopupMenuPrefs, StoresItemsAndSelectionAndDropsRemovedItems) {
  PreferencesItem p;
  FakeMenu menu{{"Small", "Medium", "Large"}, 1};
  PrefControlForms::setPopupMenu(p, "Size", &menu);
  EXPECT_EQ(entries(p), QStringList({"Size Items=3", "Size Item 0=Small", "Size Item 1=Medium", "Size Item 2=Large",
                                     "Size Selection=1"}));

  menu.items.removeLast();
  PrefControlForms::setPopupMenu(p, "Size", &menu);
  // Storing again after removing an item leaves no Item 2 entry behind.
  EXPECT_EQ(p.GetPrefString("Size Item 2", "none"), "none");

  FakeMenu back{{"First"}, 0};
  // Stored items are appended after the menu's own First. The stored selection 1 is applied as it
  // stands, so it now picks Small rather than the Medium it meant.
  PrefControlForms::getPopupMenu(p, "Size", &back);
  EXPECT_EQ(back.items, QStringList({"First", "Small", "Medium"}));
  EXPECT_EQ(back.index, 1);

  FakeMenu untouched{{}, 0};
  PreferencesItem empty;
  PrefControlForms::getPopupMenu(empty, "Size", &untouched);
  // With no stored entries, the menu's index is left alone.
  EXPECT_EQ(untouched.index, 0);
  EXPECT_THROW(PrefControlForms::setPopupMenu<FakeMenu>(p, "Size", nullptr), std::invalid_argument);
  EXPECT_EQ(entries(p), QStringList());
}

TEST(ColorPrefs, ComponentsFromCommaFields) {
  using A = std::array<int, 3>;
  EXPECT_EQ(PrefControlForms::colorText(255, 128, 0), "255,128,0");
  EXPECT_EQ(PrefControlForms::colorComponents("255,128,0"), (A{255, 128, 0}));
  EXPECT_EQ(PrefControlForms::colorComponents("12"), (A{12, 0, 0}));
  EXPECT_EQ(PrefControlForms::colorComponents(""), (A{0, 0, 0}));
  // Missing fields read as 0, values are clamped to 0 to 255 (300 to 255, -4 to 0), and fields
  // after the third are ignored.
  EXPECT_EQ(PrefControlForms::colorComponents("300,-4,7,9"), (A{255, 0, 7}));
}
