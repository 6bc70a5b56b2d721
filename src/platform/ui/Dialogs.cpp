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

void ShowURL(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

bool LaunchFile(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace tl
