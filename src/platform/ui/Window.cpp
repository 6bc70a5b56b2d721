#include "platform/ui/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/ActiveWindowWatcher.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MenuBarWindow.h"
#include "platform/ui/MenuRenderer.h"
#include "platform/ui/Process.h"
#include "platform/ui/WindowFrame.h"
#include "platform/ui/WindowWidget.h"

namespace tl {

namespace {

std::vector<Window*>& order() {
  static std::vector<Window*> list;
  return list;
}

Window* g_active = nullptr;
// A programmatic activation waits for the window manager's confirmation for a short while;
// activations of other windows reported meanwhile are stale and ignored.
QElapsedTimer g_pendingSince;
Window* g_pending = nullptr;
constexpr qint64 kPendingMs = 800;
// Set when the desktop's own choice is known to be wrong (its focus fallback after a message box):
// then even a report that the desktop confirms is passed over while the activation is pending.
bool g_pendingFirm = false;

void expectActivation(Window* w, bool firm = false) {
  g_pending = w;
  g_pendingFirm = firm;
  g_pendingSince.start();
}

// While a modal window is up, only it reacts to the desktop's focus.
bool blockedByModal(const Window* w) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != w->widget();
}

bool g_deliveryQueued = false;
// Windows shown while this is above 0 take no focus (QuietShows).
int g_quietShows = 0;

bool programActive() {
  Application* app = Application::instance();
  // At launch, before the event loop runs, the program counts as in front.
  return !app || app->isActive() || !app->isRunning();
}

Window* frontVisible() {
  for (Window* w : order())
    if (w->Visible() && !w->isClosed()) return w;
  return nullptr;
}

std::map<Window*, QEventLoop*>& modalLoops() {
  static std::map<Window*, QEventLoop*> loops;
  return loops;
}

int menuBarHeight(QMainWindow* w, int width) {
  QWidget* bar = w->menuWidget();
  if (!bar) return 0;
  const int h = bar->hasHeightForWidth() ? bar->heightForWidth(width) : -1;
  return h > 0 ? h : bar->sizeHint().height();
}

}  // namespace

QPoint nextStaggeredPosition(int width, int height) {
  static int step = 0;
  QRect avail(0, 0, 1024, 768);
  if (QScreen* s = QGuiApplication::primaryScreen()) avail = s->availableGeometry();
  const int offset = 22;
  const int left0 = avail.left() + 10, top0 = avail.top() + 40;
  // Every position keeps the whole window (width x height from Left and Top) on the screen.
  const int maxSteps = 1 + std::max(0, std::min((avail.right() + 1 - left0 - width) / offset,
                                                (avail.bottom() + 1 - top0 - height) / offset));
  const int i = step++ % maxSteps;
  return QPoint(left0 + i * offset, top0 + i * offset);
}

Window::Window(const Layout& layout) : layout_(layout) {
  // Every window carries the application's one menu bar.
  if (!layout_.menuBar && Application::instance()) layout_.menuBar = Application::instance()->menuBar();
  widget_ = new WindowWidget(this);
  auto* content = new QWidget(widget_);
  widget_->setCentralWidget(content);
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint;
  if (layout_.closeBox) flags |= Qt::WindowCloseButtonHint;
  if (layout_.resizable) flags |= Qt::WindowMaximizeButtonHint;
  if (layout_.toolWindow) flags |= Qt::Tool;
  widget_->setWindowFlags(flags);
  widget_->setWindowTitle(layout_.title);
  if (layout_.menuBar) MenuRenderer::attach(widget_, layout_.menuBar);
  const QMargins frame = frameMargins(widget_);
  applyLimits(frame);
  widget_->adjustSize();
  if (layout_.contentSize) {
    widget_->resize(layout_.width, layout_.height + menuBarHeight(widget_, layout_.width));
    content->resize(layout_.width, layout_.height);
  } else {
    setSize(layout_.width, layout_.height);
  }
  if (!layout_.resizable) widget_->setFixedSize(widget_->size());
  if (layout_.staggered) {
    const QPoint p = nextStaggeredPosition(Width(), Height());
    setPosition(p.x(), p.y());
  } else {
    // The default placement: centred on the screen that holds the pointer.
    const QPoint p = centredFramePosition(QSize(Width(), Height() + frame.top()));
    setPosition(p.x(), p.y() + frame.top());
  }
  lastWidth_ = contentWidth();
  lastHeight_ = contentHeight();
  WindowList::add(this, layout_.visible);
}

Window::~Window() {
  WindowList::remove(this);
  // Later controls may sit inside earlier ones: the last made goes first.
  while (!controls_.empty()) controls_.pop_back();
  if (widget_) {
    widget_->detach();
    widget_->allowClose();
    widget_->deleteLater();
  }
}

void Window::open() {
  // The window appears when its creator shows it, so that its activation sees the final title.
  Event_Open();
}

QString Window::Title() const { return widget_->windowTitle(); }
void Window::setTitle(const QString& title) { widget_->setWindowTitle(title); }

QWidget* Window::content() const { return widget_->centralWidget(); }
QWidget* Window::widget() const { return widget_; }

// Geometry as the program sees it, for a new window's size as for the arrangements: Top is the top of
// the menu bar, with the window manager's title bar in the room the arrangements leave above it; Left,
// Width and Height take in the frame's borders, so that the whole frame lies within Left, Top, Width
// and Height. What is set reads back.
int Window::Left() const { return widget_->geometry().x() - frameMargins(widget_).left(); }
int Window::Top() const { return widget_->geometry().y(); }
int Window::Width() const {
  const QMargins frame = frameMargins(widget_);
  return widget_->width() + frame.left() + frame.right();
}
int Window::Height() const { return widget_->height() + frameMargins(widget_).bottom(); }
int Window::contentWidth() const { return content()->width(); }
int Window::contentHeight() const { return content()->height(); }

// The limits are those of Width and Height.
void Window::applyLimits(const QMargins& frame) {
  widget_->setMinimumSize(std::max(1, layout_.minWidth - frame.left() - frame.right()),
                          std::max(1, layout_.minHeight - frame.bottom()));
  widget_->setMaximumSize(layout_.maxWidth, layout_.maxHeight);
}

void Window::setSize(int width, int height) {
  const QMargins frame = frameMargins(widget_);
  sized_ = QSize(width, height);
  frameUsed_ = frame;
  const int inside = std::max(1, width - frame.left() - frame.right());
  const int tall = std::max(1, height - frame.bottom());
  widget_->resize(inside, tall);
  // A hidden window lays out its content only when shown: the content follows at once.
  content()->resize(inside, std::max(0, tall - menuBarHeight(widget_, inside)));
}

// (Placing the inside also makes the window manager keep it there: static gravity.)
void Window::setPosition(int left, int top) {
  const QMargins frame = frameMargins(widget_);
  placed_ = QPoint(left, top);
  frameUsed_ = frame;
  widget_->setGeometry(QRect(QPoint(left + frame.left(), top), widget_->size()));
}

// A window placed before any frame was seen, or beside a window framed otherwise, had its bounds
// worked out with a frame not its own: once framed, it gets them again with its own frame. Only the
// first time, so that a frame that changes later (a maximised window's) moves nothing.
void Window::widgetFramed() {
  const QMargins frame = ownFrameMargins(widget_);
  if (framed_ || frame.isNull()) return;
  framed_ = true;
  if (frame == frameUsed_) return;
  if (layout_.resizable) {
    applyLimits(frame);
    if (sized_.isValid()) setSize(sized_.width(), sized_.height());
  }
  setPosition(placed_.x(), placed_.y());
}

void Window::setBounds(int left, int top, int width, int height) {
  setSize(width, height);
  setPosition(left, top);
}

void Window::registerControl(Control* c) { controls_.emplace_back(c); }

void Window::widgetResized() {
  const int w = contentWidth(), h = contentHeight();
  if (w == lastWidth_ && h == lastHeight_) return;
  const int dw = w - lastWidth_, dh = h - lastHeight_;
  lastWidth_ = w;
  lastHeight_ = h;
  for (auto& c : controls_) c->followWindowResize(dw, dh);
  if (!closed_) Event_Resized();
}

void Window::setVisible(bool on) {
  if (closed_ || visible_ == on) return;
  visible_ = on;
  if (on) {
    if (KeepHiddenWhileProgramHidden(this)) return;
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    widget_->show();
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    MenuBarWindow::scheduleUpdate();
  } else {
    Hide();
  }
}

void Window::Show() {
  if (closed_) return;
  visible_ = true;
  WindowList::toFront(this);
  // A hidden program's new windows stay out of sight until it is shown again (a modal one cannot wait).
  if (!modalLoops().count(this) && KeepHiddenWhileProgramHidden(this)) {
    WindowList::activate(this);
    MenuBarWindow::scheduleUpdate();
    return;
  }
  // While the program is in front a shown window comes up on top; in the background it stays
  // below the active program's windows and takes no focus.
  const bool appActive = programActive();
  const bool takesFocus = appActive && g_quietShows == 0;
  widget_->setAttribute(Qt::WA_ShowWithoutActivating, !takesFocus);
  if (widget_->isMinimized()) widget_->showNormal();
  widget_->show();
  if (appActive) widget_->raise();
  else stackBelowActiveWindow(widget_->winId());
  widget_->setAttribute(Qt::WA_ShowWithoutActivating, false);
  if (takesFocus) {
    expectActivation(this);
    widget_->activateWindow();
  }
  // A shown window is activated at once (also in the background), nested in the running command.
  WindowList::activate(this);
  MenuBarWindow::scheduleUpdate();
}

void Window::Hide() {
  if (closed_) return;
  // The program keeps the desktop's focus (and its menu bar) when its last window goes.
  MenuBarWindow::standInFor(this);
  visible_ = false;
  widget_->hide();
  WindowList::toBack(this);
  WindowList::queueActivation();
}

void Window::Close() {
  if (closed_ || closing_) return;
  closing_ = true;
  if (Event_CancelClose(false)) {
    closing_ = false;
    return;
  }
  Event_Close();
  closed_ = true;
  if (g_active == this) g_active = nullptr;
  if (g_pending == this) g_pending = nullptr;
  MenuBarWindow::standInFor(this);
  WindowList::remove(this);
  visible_ = false;
  widget_->allowClose();
  widget_->hide();
  auto loop = modalLoops().find(this);
  if (loop != modalLoops().end()) loop->second->quit();
  deleteLater();
  // The window then in front gets its activation once the command has finished (none while quitting).
  if (Application::instance() && !Application::instance()->isQuitting()) WindowList::queueActivation();
}

void Window::ShowModal() {
  if (modalLoops().count(this)) {  // already shown modally: only bring it forward
    Show();
    return;
  }
  QPointer<Window> self(this);
  QEventLoop loop;
  modalLoops()[this] = &loop;
  widget_->setWindowModality(Qt::ApplicationModal);
  Show();
  if (self && !closed_) loop.exec();
  modalLoops().erase(this);
}

void Window::widgetCloseRequested() { Close(); }

void Window::widgetActivated() { WindowList::wmActivated(this); }

void Window::AddMenuHandler(const QString& itemName, std::function<bool()> handler) {
  menuHandlers_[itemName.toLower()] = std::move(handler);
}

bool Window::hasMenuHandler(const QString& itemName) const {
  return menuHandlers_.count(itemName.toLower()) != 0;
}

bool Window::runMenuHandler(const QString& itemName) {
  auto it = menuHandlers_.find(itemName.toLower());
  if (it == menuHandlers_.end()) return false;
  auto handler = it->second;  // the handler may close (and delete) the window
  handler();
  return true;
}

// ---------------------------------------------------------------------------------------------

int WindowList::WindowCount() { return static_cast<int>(order().size()); }

Window* WindowList::WindowAt(int i) {
  if (i < 0 || i >= WindowCount()) return nullptr;
  return order()[static_cast<size_t>(i)];
}

int WindowList::indexOf(const Window* w) {
  auto it = std::find(order().begin(), order().end(), w);
  return it == order().end() ? -1 : static_cast<int>(it - order().begin());
}

Window* WindowList::activeWindow() { return g_active; }

namespace {
// Where a window goes when it moves to the back: before the windows kept last.
std::vector<Window*>::iterator backPlace() {
  auto& list = order();
  auto it = list.end();
  while (it != list.begin() && (*(it - 1))->isKeptLast()) --it;
  return it;
}
}  // namespace

void WindowList::add(Window* w, bool atFront) {
  if (indexOf(w) >= 0) return;
  if (w->isKeptLast()) order().push_back(w);
  else if (atFront) order().insert(order().begin(), w);
  else order().insert(backPlace(), w);
}

void WindowList::remove(Window* w) {
  auto it = std::find(order().begin(), order().end(), w);
  if (it != order().end()) order().erase(it);
  if (g_active == w) g_active = nullptr;
  if (g_pending == w) g_pending = nullptr;
}

void WindowList::toFront(Window* w) {
  if (w->isKeptLast()) return;
  remove(w);
  order().insert(order().begin(), w);
}

void WindowList::toBack(Window* w) {
  if (w->isKeptLast()) return;
  auto it = std::find(order().begin(), order().end(), w);
  if (it == order().end()) return;
  order().erase(it);
  order().insert(backPlace(), w);
}

Window* WindowList::rearMost() {
  auto place = backPlace();
  return place == order().begin() ? nullptr : *(place - 1);
}

void WindowList::deactivateActive() {
  Window* previous = g_active;
  g_active = nullptr;
  if (previous) previous->Event_Deactivate();
}

void WindowList::activate(Window* w) {
  if (!w || w->closed_ || g_active == w) return;
  deactivateActive();
  g_active = w;
  MenuRenderer::refreshChecks();
  w->Event_Activate();
}

void WindowList::queueActivation() {
  MenuBarWindow::scheduleUpdate();
  if (g_deliveryQueued) return;
  g_deliveryQueued = true;
  QTimer::singleShot(0, qApp, [] { deliverActivation(); });
}

void WindowList::deliverActivation() {
  g_deliveryQueued = false;
  Application* app = Application::instance();
  if (app && app->isQuitting()) return;
  Window* front = frontVisible();
  if (front == g_active) return;
  if (!front) {
    deactivateActive();
    return;
  }
  // In the background nothing takes over from a window that went.
  if (!programActive()) return;
  if (QApplication::activeWindow() != front->widget()) {
    expectActivation(front);
    front->widget()->raise();
    front->widget()->activateWindow();
  }
  activate(front);
}

void WindowList::wmActivated(Window* w) {
  if (!w || w->closed_) return;
  Application* app = Application::instance();
  if (app) app->noteFocusGained();
  MenuBarWindow::scheduleUpdate();
  if (blockedByModal(w)) return;
  if (w == g_active) {
    if (g_pending == w) g_pending = nullptr;
    return;
  }
  // (The desktop naming this very window as its active one makes the report current.)
  const bool current = app && app->desktopActiveWindow() == w->widget()->winId();
  if (g_pending && g_pending != w && (!current || g_pendingFirm) && g_pendingSince.isValid() &&
      g_pendingSince.elapsed() < kPendingMs) {
    // A stale focus report from before our own activation: keep the window we activated.
    g_pending->widget()->activateWindow();
    return;
  }
  g_pending = nullptr;
  if (!w->Visible()) return;
  toFront(w);
  activate(w);
}

void WindowList::modalBoxClosed() {
  Application* app = Application::instance();
  if (app && app->isQuitting()) return;
  Window* front = frontVisible();
  if (!front || !programActive()) return;
  expectActivation(front, true);
  front->widget()->raise();
  front->widget()->activateWindow();
  activate(front);
}

void WindowList::closeAll() {
  // Copy first: closing changes the list.
  std::vector<QPointer<Window>> windows;
  for (Window* w : order()) windows.emplace_back(w);
  for (auto& w : windows)
    if (w && !w->isClosed()) w->Close();
}

QuietShows::QuietShows() { ++g_quietShows; }
QuietShows::~QuietShows() { --g_quietShows; }

}  // namespace tl
