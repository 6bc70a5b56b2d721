#include "platform/ui/MenuBarWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "platform/ui/Application.h"
#include "platform/ui/MenuRenderer.h"
#include "platform/ui/Window.h"

namespace tl {

namespace {

bool g_dismissed = false;
// True while an update waits on the event loop, so repeated requests queue only one.
bool g_updateQueued = false;

class StandIn : public QMainWindow {
 public:
  StandIn() {
    setWindowTitle(QStringLiteral("Tamberlocke"));
    // A title bar with only a close button: no minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // Closing must not delete it; closeEvent hides it instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* nothing = new QWidget(this);
    // A zero-height central widget leaves the window as just its menu bar.
    nothing->setFixedHeight(0);
    setCentralWidget(nothing);
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The close is refused so the window survives; it is hidden and marked dismissed, so wanted()
    // keeps it hidden.
    e->ignore();
    g_dismissed = true;
    hide();
  }
};

// Becomes null if the window is destroyed, and standIn() then builds a new one.
QPointer<StandIn> g_window;

StandIn* standIn() {
  if (!g_window) {
    Application* app = Application::instance();
    // With no application or no menu bar, there is nothing to show.
    if (!app || !app->menuBar()) return nullptr;
    g_window = new StandIn;
    MenuRenderer::attach(g_window, app->menuBar());
    g_window->adjustSize();
    // Fixed to the menu bar's width, at least 240 pixels, and to the window's natural height.
    g_window->setFixedSize(std::max(g_window->menuBar()->sizeHint().width(), 240), g_window->sizeHint().height());
    // The fallback origin when there is no primary screen.
    QRect avail(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) avail = s->availableGeometry();
    g_window->move(avail.topLeft());
  }
  return g_window;
}

bool menuBarWindowVisible(const Window* except) {
  for (int i = 0; i < WindowList::WindowCount(); ++i) {
    Window* w = WindowList::WindowAt(i);
    // A window counts only when it has a menu bar, is visible both by its own flag and by its
    // widget, and is not closed.
    if (w != except && w->menuBar() && w->Visible() && !w->isClosed() && w->widget()->isVisible()) return true;
  }
  return false;
}

bool wanted(const Window* except) {
  Application* app = Application::instance();
  return app && app->isRunning() && !app->isQuitting() && app->isActive() && !g_dismissed &&
         !menuBarWindowVisible(except);
}

void showStandIn() {
  StandIn* w = standIn();
  if (!w) return;
  if (!w->isVisible()) w->show();
  w->raise();
  w->activateWindow();
}

}  // namespace

void MenuBarWindow::scheduleUpdate() {
  if (g_updateQueued) return;
  g_updateQueued = true;
  // Runs after the current event, so several requests within one event lead to a single update.
  QTimer::singleShot(0, [] {
    g_updateQueued = false;
    update();
  });
}

void MenuBarWindow::update() {
  if (wanted(nullptr)) showStandIn();
  else if (g_window && g_window->isVisible()) g_window->hide();
}

void MenuBarWindow::standInFor(const Window* leaving) {
  if (wanted(leaving)) showStandIn();
}

void MenuBarWindow::programActivated() { g_dismissed = false; }

void MenuBarWindow::bringForward() {
  // An explicit bring-forward overrides an earlier dismissal.
  g_dismissed = false;
  Application* app = Application::instance();
  if (app && !app->isQuitting()) showStandIn();
}

}  // namespace tl
