#include "platform/ui/Application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/keyboard/KeyState.h"
#include "platform/ui/ActiveWindowWatcher.h"
#include "platform/ui/MenuBarWindow.h"
#include "platform/ui/MenuRenderer.h"
#include "platform/ui/Process.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowWidget.h"

namespace tl {

namespace {
Application* g_app = nullptr;
int g_signalPipe[2] = {-1, -1};

void onSignal(int sig) {
  const char c = sig == SIGUSR1 ? 2 : 1;
  [[maybe_unused]] auto n = ::write(g_signalPipe[1], &c, 1);
}
}  // namespace

Application::Application() {
  g_app = this;
  qApp->installEventFilter(this);
  KeyState::setProgramFocusTest([] { return QGuiApplication::focusWindow() != nullptr; });
  // The program is active while one of its windows is the desktop's active window.
  watcher_ = new ActiveWindowWatcher(this);
  connect(watcher_, &ActiveWindowWatcher::activeWindowChanged, this,
          [this](unsigned long window) { desktopActiveWindowChanged(window); });
  // Without a window manager that publishes the active window, the focus tells.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (watcher_->available()) return;
    if (s == Qt::ApplicationActive) {
      noteFocusGained();
    } else if (active_ && running_ && !quitting_) {
      // Focus gone to no window at all changes nothing.
      const unsigned long focus = watcher_->focusWindow();
      if (focus && !isOwnWindow(focus)) setActive(false);
    }
  });
  SingleInstance::setReceiver([this](const QStringList& documents) { launchedAgain(documents); });
  installSignalHandlers();
  // The session ending asks the program to quit like the system's quit event.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Quit(0); });
}

Application::~Application() {
  if (g_app == this) g_app = nullptr;
}

Application* Application::instance() { return g_app; }

void Application::AddMenuHandler(const QString& itemName, std::function<bool()> handler) {
  menuHandlers_[itemName.toLower()] = std::move(handler);
}

bool Application::hasMenuHandler(const QString& itemName) const {
  return menuHandlers_.count(itemName.toLower()) != 0;
}

bool Application::runMenuHandler(const QString& itemName) {
  auto it = menuHandlers_.find(itemName.toLower());
  if (it == menuHandlers_.end()) return false;
  auto handler = it->second;
  handler();
  return true;
}

void Application::noteFocusGained() {
  if (active_ || !running_ || quitting_) return;
  // A focus report older than the desktop's switch to another program does not activate.
  if (watcher_->available()) {
    const unsigned long now = watcher_->activeWindow();
    if (now && !isOwnWindow(now)) return;
  }
  setActive(true);
}

unsigned long Application::desktopActiveWindow() const {
  return watcher_->available() ? watcher_->activeWindow() : 0;
}

void Application::desktopActiveWindowChanged(unsigned long window) {
  // Focus going to no window at all changes nothing.
  if (!window || !running_ || quitting_) return;
  setActive(isOwnWindow(window));
}

void Application::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  if (on) {
    // Activating a hidden program shows it again.
    ShowHiddenWindows();
    MenuBarWindow::programActivated();
    Event_Activate();
  } else {
    WindowList::deactivateActive();
    Event_Deactivate();
  }
  MenuBarWindow::scheduleUpdate();
}

void Application::launchedAgain(const QStringList& documents) {
  if (quitting_) return;
  SetFrontProcess();
  setActive(true);
  for (const QString& d : documents) OpenDocument(d);
}

int Application::Run(const QStringList& documents) {
  Event_Open();
  // A launch makes the program the active application before its first capture pass; documents
  // handed over at launch come before the activation.
  if (documents.isEmpty()) {
    setActive(true);
    Event_NewDocument();
  } else {
    for (const QString& d : documents) OpenDocument(d);
    setActive(true);
  }
  running_ = true;
  MenuBarWindow::scheduleUpdate();
  if (!quitting_) QApplication::exec();
  return exitCode_;
}

void Application::OpenDocument(const QString& path) { Event_OpenDocument(path); }

void Application::Quit(int exitCode) {
  if (quitting_) return;
  exitCode_ = exitCode;
  quitting_ = true;
  SingleInstance::stopListening();
  // The application's close first, then every window through its own close handling.
  Event_Close();
  WindowList::closeAll();
  QTimer::singleShot(0, qApp, [] { QApplication::exit(); });
  if (!running_) QApplication::exit();
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* ke = static_cast<QKeyEvent*>(event);
    KeyState::live().keyDelivered(ke->timestamp());
    if (MenuRenderer::dispatchShortcut(ke)) return true;
    if (Window* w = windowOf(static_cast<QWidget*>(watched)))
      if (w->Event_KeyDown(ke->text())) return true;
  }
  return QObject::eventFilter(watched, event);
}

void Application::installSignalHandlers() {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
  ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
  signalNotifier_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
  connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
    char buf[16];
    const auto n = ::read(g_signalPipe[0], buf, sizeof buf);
    bool quit = false;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == 2) {
        const QString path = qEnvironmentVariable("TAMBERLOCKE_STATE_FILE");
        if (!path.isEmpty()) writeStateFile(path);
      } else {
        quit = true;
      }
    }
    if (quit) Quit(0);
  });
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGHUP, &sa, nullptr);
  if (qEnvironmentVariableIsSet("TAMBERLOCKE_STATE_FILE")) ::sigaction(SIGUSR1, &sa, nullptr);
}

}  // namespace tl
