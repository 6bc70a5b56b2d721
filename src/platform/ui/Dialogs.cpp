#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace tl {

void MsgBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
  box.exec();
}

void Beep() { QApplication::beep(); }

void ShowURL(const QString& url) {
  // An address written between angle brackets, as in "<https://example.org/>", is opened without them.
  QString address = url.trimmed();
  if (address.startsWith(QLatin1Char('<')) && address.endsWith(QLatin1Char('>')))
    address = address.mid(1, address.size() - 2).trimmed();
  QDesktopServices::openUrl(QUrl(address));
}

bool LaunchFile(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace tl
