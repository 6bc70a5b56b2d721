// The store's colour, list box and pop-up menu forms on the program's own controls.
#include "platform/ui/Color.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Window.h"
#include "prefs/PreferencesItem.h"
#include "prefs_fixture.h"

#include <stdexcept>

// Stores a hidden window's three-column list box, its pop-up menu and a colour, then reads them
// back into fresh, empty controls.
TEST_F(PrefsTest, ListBoxPopupMenuAndColourRoundTripThroughTheStore) {
  ensureApplication();
  tl::Window::Layout layout;
  layout.visible = false;
  auto* w = new tl::Window(layout);
  auto& list = *new tl::ListBox(w, 0, 0, 100, 100, 0);
  list.setColumnCount(3);
  list.setColumnWidths("20,30,*");
  for (int r = 0; r < 2; ++r) {
    list.AddRow(QString());
    for (int c = 0; c < 3; ++c) list.setCell(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
  }
  list.setSelected(1, true);
  auto& menu = *new tl::PopupMenu(w, 0, 0, 100, 20, 0);
  for (const char* item : {"Small", "Medium", "Large"}) menu.AddRow(item);
  menu.setListIndex(1);

  PreferencesItem p;
  p.SetPrefListbox("N", &list);
  p.SetPrefPopupMenu("M", &menu);
  p.SetPrefColor("C", tl::RGB(255, 128, 0));
  // A list box is saved as several entries under its name: a row count "N NRows", cells "N
  // Cell(r,c)" and selections "N Sel r".
  EXPECT_EQ(p.GetPrefString("N NRows", ""), "2");
  EXPECT_EQ(p.GetPrefString("N Cell(1,2)", ""), "r1c2");
  EXPECT_EQ(p.GetPrefString("N Sel 1", ""), "true");
  EXPECT_EQ(p.GetPrefString("M Selection", ""), "1");
  // A colour is stored as its decimal red, green and blue values joined by commas.
  EXPECT_EQ(p.GetPrefString("C", ""), "255,128,0");

  auto& list2 = *new tl::ListBox(w, 0, 0, 100, 100, 0);
  auto& menu2 = *new tl::PopupMenu(w, 0, 0, 100, 20, 0);
  // The column count, the widths, the rows and the selection of list2 all come from the store.
  p.GetPrefListbox("N", &list2);
  p.GetPrefPopupmenu("M", &menu2);
  EXPECT_EQ(list2.ListCount(), 2);
  EXPECT_EQ(list2.ColumnCount(), 3);
  EXPECT_EQ(list2.ColumnWidths(), "20,30,*");
  EXPECT_EQ(list2.Cell(0, 1), "r0c1");
  EXPECT_TRUE(list2.Selected(1));
  EXPECT_FALSE(list2.Selected(0));
  EXPECT_EQ(menu2.ListCount(), 3);
  EXPECT_EQ(menu2.List(2), "Large");
  EXPECT_EQ(menu2.ListIndex(), 1);
  EXPECT_EQ(p.GetPrefColor("C", tl::RGB(1, 2, 3)), tl::RGB(255, 128, 0));
  p.SetPrefString("C", "12");
  // A single field "12" gives red 12, and the missing green and blue read as 0.
  EXPECT_EQ(p.GetPrefColor("C", tl::RGB(1, 2, 3)), tl::RGB(12, 0, 0));
  EXPECT_EQ(p.GetPrefColor("missing", tl::RGB(1, 2, 3)), tl::RGB(1, 2, 3));

  // The null list box throws, yet its entries are gone afterwards, as the next line shows.
  EXPECT_THROW(p.SetPrefListbox("N", nullptr), std::invalid_argument);
  EXPECT_EQ(p.GetPrefString("N Cell(0,0)", "gone"), "gone");
  EXPECT_THROW(p.GetPrefPopupmenu("M", nullptr), std::invalid_argument);
  w->Close();
}
