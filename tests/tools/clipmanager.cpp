// Test clipboard manager: owns CLIPBOARD_MANAGER; when a program hands its clipboard over (a
// conversion to SAVE_TARGETS), it reads every target the program names, takes CLIPBOARD and
// serves what it read (INCR for large data), then answers the program. A hand-over asked for while
// it owns CLIPBOARD itself (a toolkit asking again at exit) is answered at once, keeping what it has.
//
//   tl_clipmanager [--hang] [--chunk-pause MS]
//     --hang: take the hand-over request and never answer it
//     --chunk-pause: wait MS milliseconds before taking each INCR chunk (a slow manager)
// Prints "ready" once it owns CLIPBOARD_MANAGER, "request SAVE_TARGETS" for each hand-over,
// "saved TARGET HEX" for each target read (HEX: the bytes, "-" when the target gave none; above
// 64 KiB "#N", the number of bytes) and "done" after its answer.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

Display* d = nullptr;
Window w = None;
Atom clipboard, manager, saveTargets, targetsAtom, incrAtom, slot;
useconds_t chunkPause = 0;

std::string atomName(Atom a) {
  char* name = XGetAtomName(d, a);
  std::string out = name ? name : "?";
  if (name) XFree(name);
  return out;
}

std::string hex(const std::string& data) {
  if (data.empty()) return "-";
  if (data.size() > 65536) return "#" + std::to_string(data.size());
  std::string out;
  char buf[3];
  for (unsigned char c : data) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

// Waits (at most 5 s) for an event of `type` on our window matching `test`.
bool waitFor(int type, XEvent& ev, bool (*test)(const XEvent&)) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    if (XCheckTypedWindowEvent(d, w, type, &ev) && test(ev)) return true;
    usleep(2000);
  }
  return false;
}

bool readProperty(Atom property, Atom& type, std::string& data) {
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* buf = nullptr;
  if (XGetWindowProperty(d, w, property, 0, 1 << 24, True, AnyPropertyType, &type, &format, &items, &after, &buf) !=
      Success)
    return false;
  const size_t unit = format == 32 ? sizeof(long) : size_t(format / 8);
  data.assign(reinterpret_cast<char*>(buf), buf ? items * unit : 0);
  if (buf) XFree(buf);
  return type != None;
}

// One target of the program's CLIPBOARD, INCR included; false when it gave nothing.
bool convert(Atom target, Time time, std::string& out) {
  XConvertSelection(d, clipboard, target, slot, w, time);
  XFlush(d);
  XEvent ev;
  if (!waitFor(SelectionNotify, ev, [](const XEvent& e) { return true; })) return false;
  if (ev.xselection.property == None) return false;
  Atom type = None;
  if (!readProperty(slot, type, out)) return false;
  if (type != incrAtom) return true;
  out.clear();
  for (;;) {
    if (!waitFor(PropertyNotify, ev, [](const XEvent& e) {
          return e.xproperty.atom == slot && e.xproperty.state == PropertyNewValue;
        }))
      return false;
    usleep(chunkPause);
    std::string chunk;
    if (!readProperty(slot, type, chunk)) continue;
    if (chunk.empty()) return true;
    out += chunk;
  }
}

std::vector<Atom> atomList(const std::string& data) {
  std::vector<Atom> out(data.size() / sizeof(long));
  for (size_t i = 0; i < out.size(); ++i) {
    long v;
    std::memcpy(&v, data.data() + i * sizeof(long), sizeof v);
    out[i] = Atom(v);
  }
  return out;
}

// Large data goes to a requestor in INCR chunks: each deletion of its property asks for the next.
struct Transfer {
  Window requestor;
  Atom property, type;
  const std::string* data;
  size_t offset;  // past the end once the closing empty chunk went out
};
std::list<Transfer> transfers;

size_t chunkSize() { return size_t(XMaxRequestSize(d)) * 4 - 1024; }

void serve(Window requestor, Atom property, Atom type, const std::string& data) {
  if (data.size() <= chunkSize()) {
    XChangeProperty(d, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    return;
  }
  XSelectInput(d, requestor, PropertyChangeMask);
  long size = long(data.size());
  XChangeProperty(d, requestor, property, incrAtom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&size), 1);
  transfers.push_back({requestor, property, type, &data, 0});
}

void nextChunk(const XPropertyEvent& ev) {
  if (ev.state != PropertyDelete) return;
  auto t = std::find_if(transfers.begin(), transfers.end(),
                        [&](const Transfer& t) { return t.requestor == ev.window && t.property == ev.atom; });
  if (t == transfers.end()) return;
  if (t->offset > t->data->size()) {
    transfers.erase(t);
    return;
  }
  const size_t n = std::min(chunkSize(), t->data->size() - t->offset);
  XChangeProperty(d, t->requestor, t->property, t->type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(t->data->data() + t->offset), int(n));
  t->offset = n == 0 ? t->data->size() + 1 : t->offset + n;
  XFlush(d);
}

void reply(const XSelectionRequestEvent& req, Atom property) {
  XEvent ev{};
  ev.xselection.type = SelectionNotify;
  ev.xselection.requestor = req.requestor;
  ev.xselection.selection = req.selection;
  ev.xselection.target = req.target;
  ev.xselection.time = req.time;
  ev.xselection.property = property;
  XSendEvent(d, req.requestor, False, NoEventMask, &ev);
  XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
  bool hang = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hang") == 0) hang = true;
    if (std::strcmp(argv[i], "--chunk-pause") == 0 && i + 1 < argc) chunkPause = useconds_t(std::atoi(argv[++i])) * 1000;
  }
  d = XOpenDisplay(nullptr);
  // A requestor that went away while it was served costs its answer, not the manager.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  if (!d) {
    std::fprintf(stderr, "tl_clipmanager: cannot open display\n");
    return 2;
  }
  clipboard = XInternAtom(d, "CLIPBOARD", False);
  manager = XInternAtom(d, "CLIPBOARD_MANAGER", False);
  saveTargets = XInternAtom(d, "SAVE_TARGETS", False);
  targetsAtom = XInternAtom(d, "TARGETS", False);
  incrAtom = XInternAtom(d, "INCR", False);
  slot = XInternAtom(d, "_TL_MANAGER_SLOT", False);
  w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(d, w, PropertyChangeMask);
  XSetSelectionOwner(d, manager, w, CurrentTime);
  if (XGetSelectionOwner(d, manager) != w) {
    std::fprintf(stderr, "tl_clipmanager: could not take CLIPBOARD_MANAGER\n");
    return 2;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  std::map<Atom, std::string> saved;
  for (;;) {
    XEvent ev;
    XNextEvent(d, &ev);
    if (ev.type == PropertyNotify && ev.xproperty.window != w) nextChunk(ev.xproperty);
    if (ev.type != SelectionRequest) continue;
    const XSelectionRequestEvent req = ev.xselectionrequest;
    if (req.selection == clipboard) {  // serving what we took over
      const Atom property = req.property != None ? req.property : req.target;
      if (req.target == targetsAtom) {
        std::vector<long> list{long(targetsAtom)};
        for (const auto& [target, data] : saved) list.push_back(long(target));
        XChangeProperty(d, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(list.data()), int(list.size()));
        reply(req, property);
      } else if (auto it = saved.find(req.target); it != saved.end()) {
        serve(req.requestor, property, req.target, it->second);
        reply(req, property);
      } else {
        reply(req, None);
      }
      continue;
    }
    if (req.selection != manager || req.target != saveTargets) {
      reply(req, None);
      continue;
    }
    std::printf("request SAVE_TARGETS\n");
    std::fflush(stdout);
    if (hang) continue;
    if (XGetSelectionOwner(d, clipboard) == w) {  // nothing to read: what we serve stays
      reply(req, req.property != None ? req.property : saveTargets);
      std::printf("done\n");
      std::fflush(stdout);
      continue;
    }
    // The targets the program names, else all it offers.
    std::vector<Atom> wanted;
    if (req.property != None) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* buf = nullptr;
      if (XGetWindowProperty(d, req.requestor, req.property, 0, 1 << 16, False, XA_ATOM, &type, &format, &items,
                             &after, &buf) == Success &&
          buf && format == 32)
        wanted = atomList(std::string(reinterpret_cast<char*>(buf), items * sizeof(long)));
      if (buf) XFree(buf);
    }
    if (wanted.empty()) {
      std::string list;
      if (convert(targetsAtom, req.time, list)) wanted = atomList(list);
    }
    transfers.clear();
    saved.clear();
    for (Atom target : wanted) {
      const std::string name = atomName(target);
      if (name == "TARGETS" || name == "TIMESTAMP" || name == "MULTIPLE" || name == "SAVE_TARGETS") continue;
      std::string data;
      const bool ok = convert(target, req.time, data);
      if (ok) saved[target] = data;
      std::printf("saved %s %s\n", name.c_str(), ok ? hex(data).c_str() : "-");
    }
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    reply(req, req.property != None ? req.property : saveTargets);
    std::printf("done\n");
    std::fflush(stdout);
  }
}
