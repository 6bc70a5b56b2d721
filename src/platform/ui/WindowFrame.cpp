#include "platform/ui/WindowFrame.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tl {

namespace {

QMargins& lastSeenFrame() {
  static QMargins frame;
  return frame;
}

}  // namespace

QMargins frameMargins(const QWidget* top) {
  const QWindow* handle = top ? top->windowHandle() : nullptr;
  if (handle && top->isVisible()) {
    // Qt reads the window manager's _NET_FRAME_EXTENTS once the window is managed.
    const QMargins own = handle->frameMargins();
    if (!own.isNull()) {
      lastSeenFrame() = own;
      return own;
    }
  }
  return lastSeenFrame();
}

QPoint centredFramePosition(QSize frameSize) {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const int left = area.left() + (area.width() - frameSize.width()) / 2;
  const int top = area.top() + (area.height() - frameSize.height()) / 2;
  // A frame larger than the screen keeps its top-left corner (title bar, close box) on it.
  return QPoint(std::max(area.left(), std::min(left, area.right() + 1 - frameSize.width())),
                std::max(area.top(), std::min(top, area.bottom() + 1 - frameSize.height())));
}

}  // namespace tl
