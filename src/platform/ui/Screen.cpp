/*
 * Returns the primary screen's size when a QGuiApplication exists and reports a non-empty size;
 * otherwise it returns 1024 x 768.
 */
#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tl {

QSize mainScreenSize() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  const QSize size = screen ? screen->geometry().size() : QSize();
  return size.isValid() && !size.isEmpty() ? size : QSize(1024, 768);
}

}  // namespace tl
