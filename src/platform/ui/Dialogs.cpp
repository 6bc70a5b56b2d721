/*
 * Small framework services built on Qt: a modal message box titled with the application name, the
 * system beep, and opening addresses or local files through the desktop opener, which reports its
 * own failures in a message box.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrl>

#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Window.h"

namespace tl {

void MsgBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
  box.exec();
  // Runs only after the box's own event loop has returned, so the window list hears of the box
  // once it is gone.
  WindowList::modalBoxClosed();
}

void Beep() { QApplication::beep(); }

void ShowURL(const QString& url) {
  // An address written between angle brackets, as in "<https://example.org/>", is opened without them.
  QString address = url.trimmed();
  if (address.startsWith(QLatin1Char('<')) && address.endsWith(QLatin1Char('>')))
    address = address.mid(1, address.size() - 2).trimmed();
  // The stripped address also names the target in any failure message.
  OpenWithDesktop(QUrl(address), address);
}

void LaunchFile(const QString& path, const QString& name) { OpenWithDesktop(QUrl::fromLocalFile(path), name); }

}  // namespace tl
