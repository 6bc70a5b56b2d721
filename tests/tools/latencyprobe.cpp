// Measures capture latency: becomes the clipboard owner with a new text, then times how long it
// takes until a window titled "Clipboard <n>" is managed by the window manager.
// Usage: tl_latencyprobe COUNT FIRST_NUMBER [PAUSE_MS]; prints one latency in ms per line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Display* dpy;
Window me;
Atom CLIPBOARD, TARGETS, UTF8, CLIENTS;
std::string text;

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void serve(const XSelectionRequestEvent& r) {
  XSelectionEvent ev{};
  ev.type = SelectionNotify;
  ev.requestor = r.requestor;
  ev.selection = r.selection;
  ev.target = r.target;
  ev.time = r.time;
  ev.property = r.property ? r.property : r.target;
  if (r.target == TARGETS) {
    Atom list[] = {TARGETS, UTF8};
    XChangeProperty(dpy, r.requestor, ev.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(list), 2);
  } else if (r.target == UTF8) {
    XChangeProperty(dpy, r.requestor, ev.property, UTF8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  } else {
    ev.property = None;
  }
  XSendEvent(dpy, r.requestor, False, 0, reinterpret_cast<XEvent*>(&ev));
  XFlush(dpy);
}

bool windowTitled(const std::string& title) {
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), CLIENTS, 0, 1 << 16, False, XA_WINDOW, &type, &format, &n,
                         &after, &data) != Success || !data)
    return false;
  bool found = false;
  auto* wins = reinterpret_cast<Window*>(data);
  for (unsigned long i = 0; i < n && !found; ++i) {
    XTextProperty tp;
    if (XGetWMName(dpy, wins[i], &tp) && tp.value) {
      found = title == reinterpret_cast<char*>(tp.value);
      XFree(tp.value);
    }
  }
  XFree(data);
  return found;
}

void pump(double untilMs) {
  while (nowMs() < untilMs) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == SelectionRequest) serve(e.xselectionrequest);
    }
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s COUNT FIRST_NUMBER [PAUSE_MS]\n", argv[0]);
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const int first = std::atoi(argv[2]);
  const int pauseMs = argc > 3 ? std::atoi(argv[3]) : 700;
  dpy = XOpenDisplay(nullptr);
  if (!dpy) return 1;
  me = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
  CLIPBOARD = XInternAtom(dpy, "CLIPBOARD", False);
  TARGETS = XInternAtom(dpy, "TARGETS", False);
  UTF8 = XInternAtom(dpy, "UTF8_STRING", False);
  CLIENTS = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
  for (int i = 0; i < count; ++i) {
    text = "latency probe " + std::to_string(i);
    const std::string title = "Clipboard " + std::to_string(first + i);
    const double t0 = nowMs();
    XSetSelectionOwner(dpy, CLIPBOARD, me, CurrentTime);
    XFlush(dpy);
    double seen = -1;
    while (nowMs() - t0 < 5000) {
      pump(nowMs() + 2);
      if (windowTitled(title)) {
        seen = nowMs() - t0;
        break;
      }
    }
    std::printf("%.1f\n", seen);
    std::fflush(stdout);
    pump(nowMs() + pauseMs);
  }
  XCloseDisplay(dpy);
  return 0;
}
