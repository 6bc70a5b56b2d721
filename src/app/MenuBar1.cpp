/*
 * Builds the program's single menu bar from tables of rows, one table per menu, and finds its
 * items by name. The first row of a table becomes the menu title, level 1 rows go under it, and
 * level 2 rows go under the latest level 1 row before them. instance builds the bar on first use.
 * item looks in the application's menu bar when there is one and in this bar otherwise, and the
 * free accessors call item with fixed names.
 */
#include "app/MenuBar1.h"

#include "platform/ui/Application.h"
#include "text/TextCommands.h"

#include <vector>

namespace {

// Picks which tl::MenuItem subclass a row makes; a row that names none is Plain.
enum class Cls { Plain, Apple, Prefs, Quit };

struct Row {
  int level;  // 0: the menu's title, 1: item of the menu, 2: item of the submenu above
  const char* name;
  const char* caption;
  const char* shortcut;
  bool autoEnable;
  Cls cls = Cls::Plain;
};

tl::MenuItem* makeItem(Cls cls) {
  switch (cls) {
    case Cls::Apple: return new tl::AppleMenuItem;
    case Cls::Prefs: return new tl::PrefsMenuItem;
    case Cls::Quit: return new tl::QuitMenuItem;
    default: return new tl::MenuItem;
  }
}

// rows must not be empty, since front is read unchecked. A level 2 row must follow a level 1 row,
// or holder is still empty when the parent is looked up.
void buildMenu(tl::MenuBar* bar, const std::vector<Row>& rows) {
  const Row* title = &rows.front();
  auto* t = makeItem(title->cls);
  t->Name = title->name;
  t->AutoEnable = title->autoEnable;
  t->Text = title->caption;
  // The title never gets a shortcut, even when its row has one.
  t->KeyboardShortcut = QString();
  bar->Append(t);
  QString holder;
  for (auto r = rows.begin() + 1; r != rows.end(); ++r) {
    tl::MenuItem* item = makeItem(r->cls);
    item->Name = r->name;
    item->AutoEnable = r->autoEnable;
    // Only TheDynamicMenu is given Index 0; every other item keeps its default.
    if (item->Name == "TheDynamicMenu") item->Index = 0;
    item->Text = QString::fromUtf8(r->caption);
    item->KeyboardShortcut = QString::fromUtf8(r->shortcut);
    // The parent is found again by name on each row, through the title just appended to the bar.
    tl::MenuItem* parent = bar->Child(title->name);
    if (r->level == 2) parent = parent->Child(holder);
    else holder = r->name;
    parent->Append(item);
  }
}

// Built once by instance and never deleted.
MenuBar1* g_bar = nullptr;

}  // namespace

MenuBar1* MenuBar1::instance() {
  if (!g_bar) {
    g_bar = new MenuBar1;
    // The four menus are appended in File, Edit, Clipboards, Help order.
    g_bar->Constructor();
  }
  return g_bar;
}

void MenuBar1::Constructor() {
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled5();
}

void MenuBar1::Untitled1() {
  buildMenu(this, {
      {0, "UntitledMenu8", "File", "", false},
      {1, "FileNew", "New...", "", false},
      {2, "NewDate", "Date", "Cmd+Shift+D", false},
      {2, "NewTime", "Time", "Cmd+Shift+Option+D", false},
      {2, "NewIPAddress", "IP Address", "Cmd+Shift+K", false},
      {2, "UntitledMenu13", "-", "", false},
      {2, "NewClipboard", "Clipboard", "Cmd+N", false},
      {1, "FileGetInfo", "Get Info...", "Cmd+I", false},
      {1, "FileGetPath", "Get Path...", "Cmd+Option+I", false},
      {1, "UntitledMenu12", "-", "", false},
      {1, "FileOpen", "Open...", "Cmd+O", false},
      {1, "FileSave", "Save...", "Cmd+S", false},
      {1, "FileSaveAs", "Save As...", "", false},
      {2, "SaveAsTextClipping", "Text Clipping", "", false},
      {2, "SaveAsPictureClipping", "Picture Clipping", "", false},
      {2, "SaveAsSoundClipping", "Sound Clipping", "", false},
      {2, "SaveAsInternetShortcut", "Internet Shortcut", "", false},
      {2, "UntitledMenu11", "-", "", false},
      {2, "SaveAsTamberlockeFile", "Tamberlocke File", "", false},
      {1, "UntitledMenu10", "-", "", false},
      {1, "FileClose", "Close", "Cmd+W", false},
      {1, "FileCloseAll", "Close All", "Cmd+Option+W", false},
      {1, "UntitledMenu9", "-", "", false},
      {1, "FileQuit", "Quit", "Cmd+Q", true, Cls::Quit},
  });
}

namespace {

// The "Text" submenu's items come from the text command table, with a separator after Text Only.
void appendTextCommands(std::vector<Row>& rows) {
  for (size_t i = 0; i < TextCommands::commands.size(); ++i) {
    const TextCommand& c = TextCommands::commands[i];
    // Each command row is level 2, so it goes under EditText, the last fixed row.
    rows.push_back({2, c.itemName, c.caption, c.shortcut, c.autoEnable});
    // No separator is added when kSeparatorAfter is outside the table.
    if (int(i) == TextCommands::kSeparatorAfter) rows.push_back({2, "UntitledMenu4", "-", "", false});
  }
}

}  // namespace

void MenuBar1::Untitled2() {
  std::vector<Row> rows = {
      {0, "UntitledMenu2", "Edit", "", false},
      {1, "EditUndo", "Undo", "Cmd+Z", false},
      {1, "UntitledMenu7", "-", "", false},
      {1, "EditCut", "Cut", "Cmd+X", false},
      {1, "EditCopy", "Copy", "Cmd+C", false},
      {1, "EditPaste", "Paste", "Cmd+V", false},
      {1, "EditClear", "Clear", "", false},
      {1, "EditSelectAll", "Select All", "Cmd+A", false},
      {1, "UntitledMenu6", "-", "", false},
      {1, "EditCopytoScratchPad", "Copy to Scratch Pad", "Cmd+Shift+E", false},
      {1, "EditNewScratchPad", "New Scratch Pad", "Cmd+Shift+N", false},
      {1, "UntitledMenu5", "-", "", false},
      {1, "EditText", "Text", "", false},
  };
  appendTextCommands(rows);
  // Back at level 1, so this separator ends the Text submenu.
  rows.push_back({1, "UntitledMenu3", "-", "", false});
  rows.push_back({1, "EditPreferences", "Preferences", "Cmd+,", false, Cls::Prefs});
  buildMenu(this, rows);
}

void MenuBar1::Untitled3() {
  // After TheDynamicMenu, the separator that gets Index 0, the two Apple rows end the fixed items;
  // firstWindowPosition counts up to AppleVisit.
  buildMenu(this, {
      {0, "WindowMenu", "Clipboards", "", false},
      {1, "WindowTileClipboards", "Tile Clipboards", "Cmd+Option+T", false},
      {1, "WindowStackClipboards", "Stack Clipboards", "Cmd+Option+S", false},
      {1, "UntitledMenu1", "-", "", false},
      {1, "ClipboardsFind", "Find...", "Cmd+F", false},
      {1, "ClipboardsFindAgain", "Find Again", "Cmd+G", false},
      {1, "UntitledMenu0", "-", "", false},
      {1, "WindowHideCmd", "Hide Active Clipboard", "Cmd+Control+H", false},
      {1, "ClipboardsShowAllClipboards", "Show All Clipboards", "Cmd+Shift+Control+shift H", true},
      {1, "WindowCycleWindows", "Cycle Clipboards", "Cmd+=", false},
      {1, "TheDynamicMenu", "-", "", false},
      {1, "AppleAbout", "About Tamberlocke", "", false, Cls::Apple},
      {1, "AppleVisit", "Visit Our Website...", "", false, Cls::Apple},
  });
}

void MenuBar1::Untitled5() {
  buildMenu(this, {
      {0, "HelpMenu", "Help", "", true},
      {1, "HelpTamberlockeUsersManual", "Tamberlocke Users Manual", "", true},
  });
}

tl::MenuItem* MenuBar1::item(const QString& name) {
  tl::Application* app = tl::Application::instance();
  // With no application or no application menu bar yet, the lookup uses this bar and builds it if
  // needed.
  tl::MenuBar* bar = app && app->menuBar() ? app->menuBar() : instance();
  return bar->Find(name);
}

// Always this bar's Clipboards menu, even when the application uses another bar.
tl::MenuItem* MenuBar1::windowMenu() { return instance()->Child("WindowMenu"); }

// The position just after AppleVisit. If no item has that name, the count of items is returned, so
// windows go at the end.
int MenuBar1::firstWindowPosition() {
  tl::MenuItem* menu = windowMenu();
  for (int i = 0; i < menu->Count(); ++i)
    if (menu->Item(i)->Name == QLatin1String("AppleVisit")) return i + 1;
  return menu->Count();
}

// Each accessor looks its item up by name on every call.
tl::MenuItem* EditSelectAll() { return MenuBar1::item("EditSelectAll"); }
tl::MenuItem* FileNew() { return MenuBar1::item("FileNew"); }
tl::MenuItem* FileClose() { return MenuBar1::item("FileClose"); }
tl::MenuItem* FileCloseAll() { return MenuBar1::item("FileCloseAll"); }
tl::MenuItem* FileOpen() { return MenuBar1::item("FileOpen"); }
tl::MenuItem* FileGetPath() { return MenuBar1::item("FileGetPath"); }
tl::MenuItem* NewDate() { return MenuBar1::item("NewDate"); }
tl::MenuItem* NewTime() { return MenuBar1::item("NewTime"); }
tl::MenuItem* NewIPAddress() { return MenuBar1::item("NewIPAddress"); }
tl::MenuItem* EditNewScratchPad() { return MenuBar1::item("EditNewScratchPad"); }
tl::MenuItem* ClipboardsShowAllClipboards() { return MenuBar1::item("ClipboardsShowAllClipboards"); }
tl::MenuItem* HelpTamberlockeUsersManual() { return MenuBar1::item("HelpTamberlockeUsersManual"); }
tl::MenuItem* EditPreferences() { return MenuBar1::item("EditPreferences"); }
tl::MenuItem* AppleAbout() { return MenuBar1::item("AppleAbout"); }
tl::MenuItem* AppleVisit() { return MenuBar1::item("AppleVisit"); }
