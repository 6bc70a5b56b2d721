// Renders the one menu model into every window's menu bar, runs the enabling pass before a menu
// opens or a shortcut is matched, and dispatches chosen items by name.
#pragma once
#include <QString>

class QMainWindow;
class QKeyEvent;

namespace tl {

class MenuBar;
class MenuItem;

class MenuRenderer {
 public:
  static void attach(QMainWindow* window, MenuBar* bar);
  // Every item without automatic enabling off, the auto-enabled ones on, then the application's
  // and the front window's enabling events.
  static void runEnablingPass();
  // Runs the command of an item: the focused control's handler, the front window's, the
  // application's, then the platform's own editing commands.
  static bool choose(MenuItem* item);  // true when a handler ran
  // Matches a key press against the items' shortcuts; true when a command ran.
  static bool dispatchShortcut(QKeyEvent* event);
  static void refreshChecks();
};

}  // namespace tl
