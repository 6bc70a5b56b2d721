#include "platform/ui/DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "platform/ui/Dialogs.h"

namespace tl {

namespace {

const int kNoProgram = 3;  // xdg-open's status when no program opens the address

void sayNotOpened(const QString& what, const QString& cause) {
  MsgBox(QStringLiteral("%1 could not be opened: %2.").arg(what, cause));
}

// The message waits until the opener's signal has returned; the box runs its own event loop.
void sayNotOpenedLater(const QString& what, const QString& cause) {
  QMetaObject::invokeMethod(qApp, [what, cause] { sayNotOpened(what, cause); }, Qt::QueuedConnection);
}

}  // namespace

QString openerFailure(int status) {
  switch (status) {
    case 2:
      return QStringLiteral("the file was not found");
    case kNoProgram:
      return QStringLiteral("no program to open it was found");
    case 4:
      return QStringLiteral("the program that opens it failed");
    default:
      return QStringLiteral("the opener ended with status %1").arg(status);
  }
}

void OpenWithDesktop(const QUrl& url, const QString& what) {
  if (!url.isValid() || url.isEmpty()) {
    sayNotOpened(what, openerFailure(kNoProgram));
    return;
  }
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    if (!QDesktopServices::openUrl(url)) sayNotOpened(what, openerFailure(kNoProgram));
    return;
  }
  // No parent: quitting leaves an opener that is still running (it may wait on the viewer) alone.
  auto* process = new QProcess;
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, [process, what](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    if (status != QProcess::NormalExit) sayNotOpenedLater(what, QStringLiteral("the opener crashed"));
    else if (code != 0) sayNotOpenedLater(what, openerFailure(code));
  });
  QObject::connect(process, &QProcess::errorOccurred, [process, what](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // a crash also ends in finished()
    process->deleteLater();
    sayNotOpenedLater(what, openerFailure(kNoProgram));
  });
  process->start(opener, {QString::fromLatin1(url.toEncoded())});
}

}  // namespace tl
