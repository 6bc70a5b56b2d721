// One running program per user and display: the first launch listens on a local socket in
// XDG_RUNTIME_DIR; a later launch hands its documents to it and ends.
#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;

namespace tl {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // True when a running program took the documents over (this launch should end); otherwise this
  // launch is the running program from now on and listens for later launches.
  static bool handOverToRunning(const QStringList& documents);
  // Receives the documents of every later launch (none for a plain launch); requests that came
  // before a receiver was set wait for it.
  static void setReceiver(std::function<void(const QStringList&)> receiver);
  // The program is quitting: a later launch starts a program of its own.
  static void stopListening();
  // The socket's path for this user and display.
  static QString socketPath();

 private:
  SingleInstance() = default;
  static SingleInstance& instance();
  bool listen();
  void deliver(const QStringList& documents);

  QLocalServer* server_ = nullptr;
  std::function<void(const QStringList&)> receiver_;
  QList<QStringList> waiting_;
};

}  // namespace tl
