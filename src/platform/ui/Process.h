// The program's own process: hiding it like the system's Hide command and making it the front process.
#pragma once

namespace tl {

class Window;

class ProcessMBS {
 public:
  void GetCurrentProcess() {}
  bool Visible() const;
  void setVisible(bool on);  // false hides every visible window (remembered); true shows them again
};

// Shows every window the program hid and activates its front window (or, with none visible, the
// stand-in for the menu bar).
void SetFrontProcess();
// Shows again the windows that hiding the program took away; any activation of the program does.
void ShowHiddenWindows();
// While the program is hidden a window it shows joins the hidden ones instead of appearing:
// true when `w` was kept hidden.
bool KeepHiddenWhileProgramHidden(Window* w);

}  // namespace tl
