/*
 * Keeps the Clipboards menu's window items in step with the windows. Each item holds a guarded
 * pointer to its window and shows that window when chosen. Close All walks the items from the end,
 * and the check mark follows FrontWindow. The process helpers build an eight-byte process id and
 * then ask the platform to bring this process forward.
 */
#include "app/WindowsMgr.h"

#include <QByteArray>
#include <unistd.h>

#include "app/MenuBar1.h"
#include "platform/keyboard/KeyState.h"
#include "platform/ui/Process.h"

bool WindowMenuItem::Event_Action() {
  // The guarded pointer is null once the window is destroyed, so a stale item does nothing.
  if (mWnd) mWnd->Show();
  return false;
}

namespace WindowsMgr {

tl::Window* FrontWindow() {
  for (int i = 0; i < tl::WindowList::WindowCount(); ++i) {
    tl::Window* w = tl::WindowList::WindowAt(i);
    // The first listed window that is visible, has a close box and is not closed; null when none
    // qualifies.
    if (w && w->Visible() && w->HasCloseBox() && !w->isClosed()) return w;
  }
  return nullptr;
}

void CloseAllWindows() {
  tl::MenuItem* menu = MenuBar1::windowMenu();
  const int c = menu->Count();
  // Backwards, since Remove shifts the items after it. The window is taken before its item goes,
  // and the guarded pointer skips Close when that window is already gone.
  for (int i = c - 1; i >= MenuBar1::firstWindowPosition(); --i) {
    auto* item = dynamic_cast<WindowMenuItem*>(menu->Item(i));
    if (!item) continue;
    QPointer<tl::Window> w = item->GetMyWindow();
    menu->Remove(i);
    if (w) w->Close();
  }
}

void CheckMarkMenuItem() {
  tl::Window* front = FrontWindow();
  tl::MenuItem* menu = MenuBar1::windowMenu();
  for (int i = menu->Count() - 1; i >= MenuBar1::firstWindowPosition(); --i) {
    auto* item = dynamic_cast<WindowMenuItem*>(menu->Item(i));
    // With no front window, IsWindow is false for every item, so every mark clears.
    if (item) item->setChecked(item->IsWindow(front));
  }
}

bool OptionKeyIsDown() { return tl::optionKeyIsDown(); }

}  // namespace WindowsMgr

namespace CarbonDeclares {

QByteArray GetCurrentProcess() {
  // Two 32-bit words naming this process.
  QByteArray psn(8, '\0');
  const quint32 pid = static_cast<quint32>(::getpid());
  // Bytes 0 to 3 stay zero; the pid goes in bytes 4 to 7 in host byte order.
  memcpy(psn.data() + 4, &pid, 4);
  return psn;
}

void BringAllWindowsToFront() {
  const QByteArray psn = GetCurrentProcess();
  (void)psn;
  tl::SetFrontProcess();
}

}  // namespace CarbonDeclares
