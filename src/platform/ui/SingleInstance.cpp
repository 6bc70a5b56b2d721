#include "platform/ui/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <utility>
#include <unistd.h>

namespace tl {

namespace {

constexpr int kTimeoutMs = 3000;

QString displayName() {
  QString d = qEnvironmentVariable("DISPLAY");
  if (d.isEmpty()) d = QStringLiteral("none");
  // ":0.0", "host:1" and ":1" of one display share a socket: screens do not matter.
  const qsizetype dot = d.lastIndexOf(QLatin1Char('.'));
  if (dot > d.lastIndexOf(QLatin1Char(':'))) d.truncate(dot);
  for (QChar& c : d)
    if (!c.isLetterOrNumber()) c = QLatin1Char('_');
  return d;
}

QByteArray encode(const QStringList& documents) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << documents;
  return bytes;
}

// Asks the running program to take the documents; true when it answered.
bool sendTo(const QString& path, const QStringList& documents) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  const QByteArray payload = encode(documents);
  QDataStream out(&socket);
  out << static_cast<quint32>(payload.size());
  socket.write(payload);
  if (!socket.waitForBytesWritten(kTimeoutMs)) return false;
  // The answer says the documents were taken over.
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(kTimeoutMs)) return false;
  return socket.read(1) == "1";
}

}  // namespace

SingleInstance& SingleInstance::instance() {
  static SingleInstance* s = new SingleInstance;
  return *s;
}

QString SingleInstance::socketPath() {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::tempPath();
  return QDir(dir).filePath(QStringLiteral("tamberlocke-%1-%2").arg(::getuid()).arg(displayName()));
}

bool SingleInstance::handOverToRunning(const QStringList& documents) {
  QStringList absolute;
  for (const QString& d : documents) absolute << QFileInfo(d).absoluteFilePath();
  const QString path = socketPath();
  // Two launches at once: the lock lets one decide at a time. A lock left by a crashed program is stale.
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.tryLock(kTimeoutMs);
  // Only this user's socket is ours to talk to or replace (the fallback folder is shared).
  const QFileInfo existing(path);
  const bool ours = !existing.exists() || existing.ownerId() == ::getuid();
  if (ours && sendTo(path, absolute)) return true;
  // Nobody answers: a socket left by a crashed program does not block this launch.
  if (ours) QLocalServer::removeServer(path);
  instance().listen();
  return false;
}

bool SingleInstance::listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketPath())) return false;
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (socket->property("done").toBool()) return;
        if (socket->bytesAvailable() < 4) return;
        QDataStream in(socket->peek(4));
        quint32 size = 0;
        in >> size;
        if (size > 64u * 1024 * 1024) {
          socket->abort();
          return;
        }
        if (socket->bytesAvailable() < 4 + static_cast<qint64>(size)) return;
        socket->read(4);
        QStringList documents;
        QDataStream body(socket->read(size));
        body >> documents;
        if (body.status() != QDataStream::Ok) {
          socket->abort();
          return;
        }
        socket->setProperty("done", true);
        socket->write("1");
        socket->flush();
        // The launch that asked ends at once; its documents open after the answer.
        QTimer::singleShot(0, this, [this, documents] { deliver(documents); });
      });
    }
  });
  return true;
}

void SingleInstance::stopListening() {
  SingleInstance& s = instance();
  if (s.server_) s.server_->close();
}

void SingleInstance::setReceiver(std::function<void(const QStringList&)> receiver) {
  SingleInstance& s = instance();
  s.receiver_ = std::move(receiver);
  const QList<QStringList> waiting = std::exchange(s.waiting_, {});
  for (const QStringList& d : waiting) s.deliver(d);
}

void SingleInstance::deliver(const QStringList& documents) {
  if (receiver_) receiver_(documents);
  else waiting_.append(documents);
}

}  // namespace tl
