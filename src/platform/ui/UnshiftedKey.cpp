/*
 * Finds the symbol at group 0, level 0 for the key's X11 keycode, which is the unshifted symbol. A
 * printable ASCII symbol is returned upper-cased as a Qt key code, and space as Key_Space.
 * Anything else gives 0.
 */
#include "platform/ui/UnshiftedKey.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tl {

int unshiftedKey(const QKeyEvent* event) {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* dpy = x11 ? x11->display() : nullptr;
  const quint32 code = event->nativeScanCode();
  // Without an X11 display there is no lookup. X keycodes run from 8 to 255, so any other scan
  // code gives 0.
  if (!dpy || code < 8 || code > 255) return 0;
  const KeySym sym = XkbKeycodeToKeysym(dpy, static_cast<KeyCode>(code), 0, 0);
  if (sym >= 0x20 && sym < 0x7f) return static_cast<int>(QChar(static_cast<char16_t>(sym)).toUpper().unicode());
  if (sym == XK_space) return Qt::Key_Space;
  return 0;
}

}  // namespace tl
