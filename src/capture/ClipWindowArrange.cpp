// Tile, Stack, Cycle and Hide of the Clipboards menu, run from a clipboard window.
#include "capture/ClipWindow.h"
#include "capture/Console.h"
#include "capture/WindowArrangement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using tl::WindowList;

namespace {

void place(tl::Window* w, const WindowArrangement::Placement& p) {
  w->setSize(p.width, p.height);
  w->setPosition(p.left, p.top);
}

}  // namespace

bool ClipWindow::WindowTileClipboards_Action() {
  tl::guarded([] {
    const QSize screen = tl::mainScreenSize();
    const int count = WindowList::WindowCount();
    // The grid is sized for one fewer than all listed windows. When the grid is refused, a message
    // says why and no window moves.
    const WindowArrangement::TileGrid grid = WindowArrangement::tileGrid(screen.width(), screen.height(), count - 1);
    if (grid.refused) {
      tl::MsgBox(WindowArrangement::tileRefusalMessage(grid.half));
      return;
    }
    if (grid.cols < 1) return;
    // k counts only the clipboard windows placed, so their tiles fill in order with no gaps for
    // skipped windows.
    int k = 0;
    for (int position : WindowArrangement::visitingOrder(count)) {
      auto* w = qobject_cast<ClipWindow*>(WindowList::WindowAt(position));
      if (!w) continue;
      place(w, WindowArrangement::tilePlacement(grid, k++));
    }
  });
  return false;
}

bool ClipWindow::WindowStackClipboards_Action() {
  tl::guarded([] {
    const QSize screen = tl::mainScreenSize();
    WindowArrangement::StackCascade cascade(screen.width(), screen.height());
    for (int position : WindowArrangement::visitingOrder(WindowList::WindowCount())) {
      auto* w = qobject_cast<ClipWindow*>(WindowList::WindowAt(position));
      if (!w) continue;
      place(w, cascade.next());
      // The cascade is told where each window sits, read back after placing, so the next step
      // starts from there.
      cascade.placed(w->Left(), w->Top());
    }
  });
  return false;
}

bool ClipWindow::WindowCycleWindows_Action() {
  tl::guarded([] {
    // The invisible monitor stands last in our list; it is never brought forward.
    for (int i = WindowList::WindowCount() - 1; i >= 0; --i) {
      tl::Window* w = WindowList::WindowAt(i);
      if (!w || qobject_cast<Console*>(w)) continue;
      w->Show();
      return;
    }
  });
  return false;
}

bool ClipWindow::WindowHideCmd_Action() {
  tl::guarded([this] { Hide(); });
  return false;
}
