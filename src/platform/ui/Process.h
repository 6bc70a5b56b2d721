// The program's own process: hiding it like the system's Hide command and making it the front process.
#pragma once

namespace tl {

class ProcessMBS {
 public:
  void GetCurrentProcess() {}
  bool Visible() const;
  void setVisible(bool on);  // false hides every visible window (remembered); true shows them again
};

// Shows every window the program hid and activates its front window.
void SetFrontProcess();

}  // namespace tl
