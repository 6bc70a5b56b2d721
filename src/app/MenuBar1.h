// The program's one menu bar: File, Edit, Clipboards and Help.
#pragma once
#include "platform/ui/MenuItem.h"

class MenuBar1 : public tl::MenuBar {
 public:
  static MenuBar1* instance();  // built on first use
  void Constructor();
  void Untitled1();  // File
  void Untitled2();  // Edit
  void Untitled3();  // Clipboards
  void Untitled5();  // Help

  // The item of that name anywhere in the application's menu bar.
  static tl::MenuItem* item(const QString& name);
  // The number of fixed items of the Clipboards menu; window items follow them.
  static int firstWindowPosition();
  static tl::MenuItem* windowMenu();
};

// Item accessors used by enabling rules outside the clipboard window.
tl::MenuItem* EditSelectAll();
tl::MenuItem* FileNew();
tl::MenuItem* FileClose();
tl::MenuItem* FileCloseAll();
tl::MenuItem* FileOpen();
tl::MenuItem* FileGetPath();
tl::MenuItem* NewDate();
tl::MenuItem* NewTime();
tl::MenuItem* NewIPAddress();
tl::MenuItem* EditNewScratchPad();
tl::MenuItem* ClipboardsShowAllClipboards();
tl::MenuItem* HelpTamberlockeUsersManual();
tl::MenuItem* EditPreferences();
tl::MenuItem* AppleAbout();
tl::MenuItem* AppleVisit();
