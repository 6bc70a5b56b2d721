#include "platform/ui/DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "platform/ui/Dialogs.h"

namespace tl {

namespace {

void sayNotOpened(const QString& what) {
  MsgBox(QStringLiteral("%1 could not be opened: no program to open it was found.").arg(what));
}

// The message waits until the opener's signal has returned; the box runs its own event loop.
void sayNotOpenedLater(const QString& what) {
  QMetaObject::invokeMethod(qApp, [what] { sayNotOpened(what); }, Qt::QueuedConnection);
}

}  // namespace

void OpenWithDesktop(const QUrl& url, const QString& what) {
  if (!url.isValid() || url.isEmpty()) {
    sayNotOpened(what);
    return;
  }
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    if (!QDesktopServices::openUrl(url)) sayNotOpened(what);
    return;
  }
  // No parent: quitting leaves an opener that is still running (it may wait on the viewer) alone.
  auto* process = new QProcess;
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, [process, what](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    if (status != QProcess::NormalExit || code != 0) sayNotOpenedLater(what);
  });
  QObject::connect(process, &QProcess::errorOccurred, [process, what](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // a crash also ends in finished()
    process->deleteLater();
    sayNotOpenedLater(what);
  });
  process->start(opener, {QString::fromLatin1(url.toEncoded())});
}

}  // namespace tl
