// The application object: events of the whole program, its menu bar and application-wide menu commands.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QSocketNotifier;

namespace tl {

class MenuBar;
class FolderItem;
class ActiveWindowWatcher;

class Application : public QObject {
  Q_OBJECT
 public:
  Application();
  ~Application() override;
  static Application* instance();

  tl::MenuBar* menuBar() const { return menuBar_; }
  void setMenuBar(tl::MenuBar* bar) { menuBar_ = bar; }

  void AddMenuHandler(const QString& itemName, std::function<bool()> handler);
  bool hasMenuHandler(const QString& itemName) const;
  bool runMenuHandler(const QString& itemName);

  // Raises the start-up events (open, then new document or one open document per path) and runs
  // the event loop until Quit; returns the exit code.
  int Run(const QStringList& documents);
  void Quit(int exitCode = 0);
  // The application's open-document operation.
  void OpenDocument(const QString& path);

  bool isActive() const { return active_; }
  bool isQuitting() const { return quitting_; }
  bool isRunning() const { return running_; }
  // The X window the desktop has active now (0 when unknown or none).
  unsigned long desktopActiveWindow() const;
  // One of the program's windows got the keyboard focus from the window manager.
  void noteFocusGained();

  virtual void Event_Open() {}
  virtual void Event_NewDocument() {}
  virtual void Event_OpenDocument(const QString& path) {}
  virtual void Event_Activate() {}
  virtual void Event_Deactivate() {}
  virtual void Event_Close() {}
  virtual void Event_EnableMenuItems() {}
  virtual bool Event_HandleAppleEvent(const QString& eventClass, const QString& eventId) { return false; }

  // For tests: writes a description of the program's state to the file named by the environment
  // variable TAMBERLOCKE_STATE_FILE when the process receives SIGUSR1.
  virtual void writeStateFile(const QString& path) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setActive(bool on);
  void desktopActiveWindowChanged(unsigned long window);
  // A later launch of the program: it comes forward as from a click on its launcher and opens the documents.
  void launchedAgain(const QStringList& documents);
  void installSignalHandlers();
  void shutdown();

  tl::MenuBar* menuBar_ = nullptr;
  std::map<QString, std::function<bool()>> menuHandlers_;
  bool active_ = false;
  bool running_ = false;
  bool quitting_ = false;
  int exitCode_ = 0;
  QSocketNotifier* signalNotifier_ = nullptr;
  ActiveWindowWatcher* watcher_ = nullptr;
};

}  // namespace tl
