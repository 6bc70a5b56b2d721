// The window list in the Clipboards menu and the window functions built on it.
#pragma once
#include <QPointer>

#include "platform/ui/MenuItem.h"
#include "platform/ui/Window.h"

class WindowMenuItem : public tl::MenuItem {
 public:
  // Window items are enabled by the platform itself, like every item made at run time.
  explicit WindowMenuItem(tl::Window* window) {
    AutoEnable = true;
    Constructor(window);
  }
  void Constructor(tl::Window* window) { mWnd = window; }
  bool IsWindow(const tl::Window* window) const { return window && mWnd == window; }
  tl::Window* GetMyWindow() const { return mWnd; }
  bool Event_Action() override;

 protected:
  QPointer<tl::Window> mWnd;
};

namespace WindowsMgr {
tl::Window* FrontWindow();
void CloseAllWindows();
void CheckMarkMenuItem();
bool OptionKeyIsDown();
}  // namespace WindowsMgr

namespace CarbonDeclares {
QByteArray GetCurrentProcess();
void BringAllWindowsToFront();
}  // namespace CarbonDeclares
