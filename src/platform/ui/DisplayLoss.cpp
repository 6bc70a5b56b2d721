#include "platform/ui/DisplayLoss.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QThread>
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tl {

namespace {

std::function<void()> g_save;
QtMessageHandler g_nextMessageHandler = nullptr;
bool g_saving = false;  // GUI thread only

bool onGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

[[noreturn]] void saveAndEnd() {
  g_saving = true;
  std::fputs("tamberlocke: the X display is gone; saving the open clipboards and quitting\n", stderr);
  if (g_save) {
    try {
      g_save();
    } catch (...) {
    }
  }
  std::fflush(nullptr);
  // Nothing else runs down: other threads may still hang on the dead connection.
  std::_Exit(1);
}

// Returns only when the save is already under way on this thread.
void displayLost() {
  if (onGuiThread()) {
    if (g_saving) return;
    saveAndEnd();
  }
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { saveAndEnd(); }, Qt::QueuedConnection);
  // The GUI thread saves and ends the process; should it never get to it, end here.
  std::this_thread::sleep_for(std::chrono::seconds(30));
  std::_Exit(1);
}

int onXlibIOError(Display*) {
  displayLost();
  return 0;  // Xlib ends the process when an I/O error handler returns
}

// Qt's xcb platform reports a broken connection with this warning and then calls exit().
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (g_nextMessageHandler) g_nextMessageHandler(type, context, message);
  if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) displayLost();
}

}  // namespace

void onDisplayLost(std::function<void()> save) {
  g_save = std::move(save);
  // After Qt's platform set up its own handler, which would end the process.
  XSetIOErrorHandler(onXlibIOError);
  g_nextMessageHandler = qInstallMessageHandler(onMessage);
}

}  // namespace tl
