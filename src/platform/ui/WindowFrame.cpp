#include "platform/ui/WindowFrame.h"

#include <QApplication>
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

// The frame the window manager put around a window on the screen (none for one it does not frame).
QMargins managedFrame(const QWidget* top) {
  const QWindow* handle = top ? top->windowHandle() : nullptr;
  if (!handle || !top->isVisible()) return {};
  // Qt reads the window manager's _NET_FRAME_EXTENTS once the window is managed.
  const QMargins frame = handle->frameMargins();
  if (!frame.isNull()) lastSeenFrame() = frame;
  return frame;
}

}  // namespace

QMargins ownFrameMargins(const QWidget* top) { return managedFrame(top); }

QMargins frameMargins(const QWidget* top) {
  if (const QMargins own = managedFrame(top); !own.isNull()) return own;
  if (lastSeenFrame().isNull()) {
    for (const QWidget* other : QApplication::topLevelWidgets())
      if (const QMargins frame = managedFrame(other); !frame.isNull()) return frame;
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
