/*
 * Hides the program by hiding the window widgets and remembering them in a list of QPointer
 * entries, which become null when a window is deleted; g_hidden marks the hidden state. A window
 * shown while the program is hidden joins that list. ShowHiddenWindows clears the flag and shows
 * the remembered windows again. SetFrontProcess does that first, then stacks and activates the
 * frontmost visible window, or brings forward MenuBarWindow when there is none.
 */
#include "platform/ui/Process.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/MenuBarWindow.h"
#include "platform/ui/Window.h"

namespace tl {

namespace {
bool g_hidden = false;
std::vector<QPointer<Window>>& hiddenWindows() {
  static std::vector<QPointer<Window>> list;
  return list;
}
}  // namespace

bool ProcessMBS::Visible() const { return !g_hidden; }

void ProcessMBS::setVisible(bool on) {
  if (on) {
    SetFrontProcess();
    return;
  }
  // Hiding a second time does nothing; otherwise the list would be replaced with an empty one,
  // since every widget is already hidden.
  if (g_hidden) return;
  g_hidden = true;
  hiddenWindows().clear();
  for (int i = 0; i < WindowList::WindowCount(); ++i) {
    Window* w = WindowList::WindowAt(i);
    // Only windows that are flagged visible, not closed, and really on screen are remembered.
    if (w->Visible() && !w->isClosed() && w->widget()->isVisible()) {
      hiddenWindows().emplace_back(w);
      // Hidden at the widget only: the window keeps its place and its visibility flag.
      w->widget()->hide();
    }
  }
}

bool KeepHiddenWhileProgramHidden(Window* w) {
  if (!g_hidden) return false;
  // A window shown twice while the program is hidden is listed only once.
  for (auto& hidden : hiddenWindows())
    if (hidden == w) return true;
  hiddenWindows().emplace_back(w);
  return true;
}

void ShowHiddenWindows() {
  if (!g_hidden) return;
  g_hidden = false;
  // Back to front, so that the front window comes up on top (and is the desktop's latest).
  std::vector<QPointer<Window>> hidden;
  // Takes over the remembered list and leaves the shared one empty for the next hide.
  hidden.swap(hiddenWindows());
  for (int i = WindowList::WindowCount() - 1; i >= 0; --i) {
    Window* w = WindowList::WindowAt(i);
    if (std::find(hidden.begin(), hidden.end(), w) != hidden.end() && !w->isClosed() && w->Visible())
      w->widget()->show();
  }
}

void SetFrontProcess() {
  ShowHiddenWindows();
  for (int i = 0; i < WindowList::WindowCount(); ++i) {
    Window* w = WindowList::WindowAt(i);
    if (w->Visible() && !w->isClosed()) {
      // The visible windows behind are raised from the back forward, before the front one, so the
      // stacking follows the list's order.
      for (int j = WindowList::WindowCount() - 1; j > i; --j) {
        Window* behind = WindowList::WindowAt(j);
        if (behind->Visible() && !behind->isClosed()) behind->widget()->raise();
      }
      QWidget* top = w->widget();
      top->show();
      top->raise();
      top->activateWindow();
      return;
    }
  }
  // Reached only when no window is both visible and open.
  MenuBarWindow::bringForward();
}

}  // namespace tl
