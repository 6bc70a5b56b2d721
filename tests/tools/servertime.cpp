// Prints the X server's current time (ms, as in events) from a property change of a window of its own.
//
//   tl_servertime
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "tl_servertime: cannot open display\n");
    return 2;
  }
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(d, w, PropertyChangeMask);
  const Atom stamp = XInternAtom(d, "_TL_SERVER_TIME", False);
  XChangeProperty(d, w, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent ev;
  do XWindowEvent(d, w, PropertyChangeMask, &ev);
  while (ev.xproperty.atom != stamp);
  std::printf("%lu\n", ev.xproperty.time);
  XCloseDisplay(d);
  return 0;
}
