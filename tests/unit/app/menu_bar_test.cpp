// The Edit menu's "Text" submenu as the user sees it is the text command table.
#include "app/MenuBar1.h"

#include <gtest/gtest.h>

#include "text/TextCommands.h"

TEST(MenuBarTextSubmenu, ShowsTheTextCommandTableWithASeparatorAfterTextOnly) {
  tl::MenuItem* edit = MenuBar1::instance()->Child("UntitledMenu2");
  ASSERT_NE(edit, nullptr);
  tl::MenuItem* text = edit->Child("EditText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, "Text");
  // One row per command in the table plus the single separator, so an extra or missing item fails
  // here before the row walk.
  ASSERT_EQ(text->Count(), int(TextCommands::commands.size()) + 1);
  int row = 0;
  for (size_t i = 0; i < TextCommands::commands.size(); ++i) {
    const TextCommand& c = TextCommands::commands[i];
    const tl::MenuItem* item = text->Item(row++);
    EXPECT_EQ(item->Name, c.itemName);
    EXPECT_EQ(item->Text, c.caption);
    EXPECT_EQ(item->KeyboardShortcut, c.shortcut);
    EXPECT_EQ(item->AutoEnable, c.autoEnable) << c.itemName;
    // The separator sits only after the command at index kSeparatorAfter, so row runs one ahead of
    // i from then on.
    if (int(i) == TextCommands::kSeparatorAfter) {
      EXPECT_EQ(text->Item(row)->Name, "UntitledMenu4");
      EXPECT_TRUE(text->Item(row++)->isSeparator());
    }
  }
  // The Edit menu goes on after the submenu.
  const int at = [&] {
    // Finds the submenu's index in the Edit menu, or -1.
    for (int i = 0; i < edit->Count(); ++i)
      if (edit->Item(i) == text) return i;
    return -1;
  }();
  // Exactly two items follow the submenu: UntitledMenu3, then the preferences item of kind Prefs.
  ASSERT_EQ(at + 3, edit->Count());
  EXPECT_EQ(edit->Item(at + 1)->Name, "UntitledMenu3");
  EXPECT_EQ(edit->Item(at + 2)->Name, "EditPreferences");
  EXPECT_EQ(edit->Item(at + 2)->kind(), tl::MenuItem::Kind::Prefs);
}
