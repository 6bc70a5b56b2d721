// The desktop's menu bar while the program is active and none of its windows with the menu bar
// is visible: a small window holding only the menu bar. It is not one of the program's windows
// (not in the window list); closing it only hides it until the next activation.
#pragma once

namespace tl {

class Window;

class MenuBarWindow {
 public:
  // Shows or hides the stand-in as the program's state asks, once the current event has finished.
  static void scheduleUpdate();
  // Shows it at once when the program is active and no window with the menu bar stays visible
  // besides `leaving`, so that the program keeps the desktop's focus while that window goes.
  static void standInFor(const Window* leaving);
  // A new activation of the program: a stand-in closed by the user may come back.
  static void programActivated();
  // The program is brought to the front with no window to show: the stand-in takes the focus.
  static void bringForward();
  // Shows or hides the stand-in now.
  static void update();
};

}  // namespace tl
