// The clipboard window's picture view: it follows the window's size, and a click drags the picture out.
#include "app/WindowsMgr.h"
#include "capture/ClipWindow.h"
#include "platform/ui/DragItem.h"
#include "platform/ui/Guarded.h"

void ClipWindow::Event_Resized() {
  tl::guarded([this] {
    if (origpic.isNull()) return;
    pictcanvas_->setBounds(0, 17, contentWidth(), contentHeight() - 17);
    pictcanvas_->setVisible(true);
    // Always scaled from the picture as decoded (full size, at most the screen's), so repeated
    // resizing loses nothing.
    applyPictureFit();
  });
}

bool ClipWindow::pictcanvas_MouseDown(int, int) {
  bool takenOver = false;
  tl::guarded([this, &takenOver] {
    CarbonDeclares::BringAllWindowsToFront();
    if (isContextualClick()) {
      takenOver = true;
      showContextualMenu();
      return;
    }
    if (scratchpicture.isNull()) return;
    const int w = scratchpicture.Width(), h = scratchpicture.Height();
    const int l = pictcanvas_->Left(), t = pictcanvas_->Top();
    tl::DragItem drag(this, l, t, l + w, t + h);
    drag.setPicture(scratchpicture);
    drag.setMouseCursor(Qt::ArrowCursor);
    drag.Drag();
  });
  return takenOver;
}
