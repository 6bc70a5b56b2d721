#include "platform/ui/WindowWidget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

#include "platform/ui/Window.h"

namespace tl {

WindowWidget::WindowWidget(Window* owner) : owner_(owner) {
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void WindowWidget::closeEvent(QCloseEvent* e) {
  if (closeAllowed_ || !owner_) {
    e->accept();
    return;
  }
  // The close box or the window manager: the window closes through its own close handling.
  e->ignore();
  owner_->widgetCloseRequested();
}

void WindowWidget::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && owner_ && isActiveWindow()) owner_->widgetActivated();
}

void WindowWidget::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (owner_) owner_->widgetResized();
}

void WindowWidget::mousePressEvent(QMouseEvent* e) {
  if (owner_) {
    const QPoint p = centralWidget() ? centralWidget()->mapFrom(this, e->position().toPoint())
                                     : e->position().toPoint();
    if (owner_->Event_MouseDown(p.x(), p.y())) return;
  }
  QMainWindow::mousePressEvent(e);
}

void WindowWidget::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The window on the screen is told when it is mapped (exposed), by then inside its frame.
  if (QWindow* handle = windowHandle(); handle && !watchingHandle_) {
    handle->installEventFilter(this);
    watchingHandle_ = true;
  }
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Expose && owner_ && watched == windowHandle() && windowHandle()->isExposed())
    owner_->widgetFramed();
  return QMainWindow::eventFilter(watched, e);
}

Window* windowOf(const QWidget* w) {
  if (!w) return nullptr;
  auto* top = qobject_cast<const WindowWidget*>(w->window());
  return top ? top->owner() : nullptr;
}

}  // namespace tl
