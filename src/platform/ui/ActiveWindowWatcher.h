// Follows the desktop's active window: the root window's _NET_ACTIVE_WINDOW, read on a connection
// of its own whenever the window manager changes it.
#pragma once
#include <QObject>

class QSocketNotifier;
typedef struct _XDisplay Display;

namespace tl {

class ActiveWindowWatcher : public QObject {
  Q_OBJECT
 public:
  explicit ActiveWindowWatcher(QObject* parent = nullptr);
  ~ActiveWindowWatcher() override;

  // The window manager publishes the active window (else focus events have to stand in).
  bool available() const;
  // The X window id the desktop has active now; 0 for none.
  unsigned long activeWindow() const;
  // The window that has the keyboard focus now; 0 for none.
  unsigned long focusWindow() const;

 signals:
  void activeWindowChanged(unsigned long window);

 private:
  void readEvents();
  // A query reads the connection too: a change it read meanwhile waits in Xlib's queue, where the
  // socket no longer tells of it. It is read once the caller has returned.
  void readQueuedLater() const;

  Display* display_ = nullptr;
  unsigned long root_ = 0;
  unsigned long atom_ = 0;
  unsigned long last_ = 0;
  QSocketNotifier* notifier_ = nullptr;
  mutable bool readQueued_ = false;
};

// Whether the X window belongs to one of this program's top-level widgets.
bool isOwnWindow(unsigned long window);

// Asks the window manager to stack the window right below the desktop's active window (a window
// shown while another program is active stays below it).
void stackBelowActiveWindow(unsigned long window);

}  // namespace tl
