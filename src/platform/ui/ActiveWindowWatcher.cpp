/*
 * A second Xlib connection of its own watches the root window's _NET_ACTIVE_WINDOW property. A
 * QSocketNotifier on that connection's socket calls readEvents, which drains every pending event
 * and emits activeWindowChanged once per burst, and only when the window differs from last_. The
 * queries available, activeWindow and focusWindow make round trips that can pull events into
 * Xlib's queue, where the socket no longer reports them, so each query ends with readQueuedLater.
 * Off the xcb platform, or when the display cannot be opened, display_ stays null, queries give
 * false or 0 and no signal is sent. isOwnWindow and stackBelowActiveWindow work on Qt's own
 * connection instead.
 */
#include "platform/ui/ActiveWindowWatcher.h"

#include <QApplication>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QSocketNotifier>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tl {

ActiveWindowWatcher::ActiveWindowWatcher(QObject* parent) : QObject(parent) {
  // Only an X11 session run through xcb has a root property to watch.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  display_ = XOpenDisplay(nullptr);
  if (!display_) return;
  root_ = DefaultRootWindow(display_);
  atom_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  // PropertyChangeMask on the root window makes the server send PropertyNotify for each change to
  // any of its properties.
  XSelectInput(display_, root_, PropertyChangeMask);
  // The flush sends the event selection before the first query, so no change after this point is
  // missed.
  XFlush(display_);
  // Starting from the current window means the first signal reports a real change.
  last_ = activeWindow();
  notifier_ = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
}

ActiveWindowWatcher::~ActiveWindowWatcher() {
  if (display_) XCloseDisplay(display_);
}

bool ActiveWindowWatcher::available() const {
  if (!display_) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads one 32-bit item at offset 0, and only when the property's type is WINDOW; a missing
  // property gives type None and so false.
  const int rc = XGetWindowProperty(display_, root_, atom_, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                    &after, &data);
  if (data) XFree(data);
  readQueuedLater();
  return rc == Success && type == XA_WINDOW;
}

unsigned long ActiveWindowWatcher::activeWindow() const {
  if (!display_) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long window = 0;
  if (XGetWindowProperty(display_, root_, atom_, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      data && type == XA_WINDOW && format == 32 && count == 1)
    window = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  readQueuedLater();
  return window;
}

unsigned long ActiveWindowWatcher::focusWindow() const {
  if (!display_) return 0;
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  readQueuedLater();
  // PointerRoot and the root window both count as no focus window.
  return focus == PointerRoot || focus == root_ ? 0 : focus;
}

void ActiveWindowWatcher::readQueuedLater() const {
  // QueuedAlready checks Xlib's buffer without reading the socket; a read already scheduled is not
  // scheduled twice.
  if (readQueued_ || XEventsQueued(display_, QueuedAlready) == 0) return;
  readQueued_ = true;
  // The queries are const but reading events updates last_, so the queued call works on a mutable
  // self.
  auto* self = const_cast<ActiveWindowWatcher*>(this);
  QMetaObject::invokeMethod(self, [self] {
    self->readQueued_ = false;
    self->readEvents();
  }, Qt::QueuedConnection);
}

void ActiveWindowWatcher::readEvents() {
  bool touched = false;
  while (XPending(display_)) {
    XEvent e;
    XNextEvent(display_, &e);
    // Every other event is read and discarded.
    if (e.type == PropertyNotify && e.xproperty.atom == atom_) touched = true;
  }
  if (!touched) return;
  // Several changes in a burst count once, as the window they end on.
  const unsigned long now = activeWindow();
  if (now == last_) return;
  last_ = now;
  emit activeWindowChanged(now);
}

// Only created top-level widgets are compared, so a widget whose native window does not exist yet
// never matches.
bool isOwnWindow(unsigned long window) {
  if (!window) return false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->testAttribute(Qt::WA_WState_Created) && w->internalWinId() == window) return true;
  return false;
}

}  // namespace tl

namespace tl {

void stackBelowActiveWindow(unsigned long window) {
  // Without a QApplication or off X11 there is no display and the function returns at once.
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* d = x11 ? x11->display() : nullptr;
  if (!d || !window) return;
  // On the program's own connection, so that the request follows the window's map.
  const ::Window root = DefaultRootWindow(d);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window active = 0;
  if (XGetWindowProperty(d, root, XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      data && type == XA_WINDOW && format == 32 && count == 1)
    active = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  // Nothing happens when no window is active or when the window is itself the active one.
  if (!active || active == window) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "_NET_RESTACK_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // a request on the user's behalf
  e.xclient.data.l[1] = static_cast<long>(active);
  // Below together with the active window as sibling asks for placement directly under it.
  e.xclient.data.l[2] = Below;
  // Sending to the root window with the substructure masks is how the window manager receives the
  // request.
  XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
}

}  // namespace tl
