// Test owner of the CLIPBOARD selection: offers several targets at once, from files or generated
// data, and can misbehave on purpose.
//
//   tl_clipowner [options] TARGET=SOURCE ...
//   SOURCE: @FILE | text:STRING | hex:HEXBYTES | gen:SIZE (SIZE with K or M; byte i is i % 251)
//   --silent TARGET   never answer requests for TARGET
//   --busy-for SECS   answer no data request (TARGETS and TIMESTAMP still) during the first SECS seconds
//   --die-in TARGET   exit in the middle of an INCR transfer of TARGET (after its first chunk)
//   --many N          also offer N targets application/x-tl-many-<i> holding "flavour <i>"
//   --incr BYTES      send data above BYTES with INCR, in chunks of BYTES (default: max request size)
//   --incr-hint BYTES announce BYTES as the size of an INCR transfer (default: the data's size)
//   --no-targets      refuse TARGETS
//   --exit-on-clear   exit when another program takes the clipboard
//   --log             print "request TARGET" for every request received, "lost" when another takes the clipboard
// Prints "ready" once it owns CLIPBOARD; serves until killed (or the clipboard is taken, see above).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Offer {
  std::string target;
  Atom atom = None;
  std::string data;
};

struct Transfer {
  Window requestor;
  Atom property;
  Atom type;
  const Offer* offer;
  size_t offset;
  bool dieAfterFirst;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "tl_clipowner: %s\n", why);
  std::exit(2);
}

size_t parseSize(const std::string& s) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end && (*end == 'K' || *end == 'k')) v *= 1024;
  if (end && (*end == 'M' || *end == 'm')) v *= 1024 * 1024;
  return size_t(v);
}

std::string sourceData(const std::string& source) {
  if (source.rfind('@', 0) == 0) {
    std::ifstream in(source.substr(1), std::ios::binary);
    if (!in) usage(("cannot read " + source.substr(1)).c_str());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  if (source.rfind("text:", 0) == 0) return source.substr(5);
  if (source.rfind("hex:", 0) == 0) {
    std::string out;
    const std::string hex = source.substr(4);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
  }
  if (source.rfind("gen:", 0) == 0) {
    std::string out(parseSize(source.substr(4)), '\0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = char(i % 251);
    return out;
  }
  usage(("unknown source " + source).c_str());
}

Time serverTime(Display* d, Window w) {
  Atom stamp = XInternAtom(d, "_TL_OWNER_STAMP", False);
  XChangeProperty(d, w, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  for (;;) {
    XEvent ev;
    XWindowEvent(d, w, PropertyChangeMask, &ev);
    if (ev.type == PropertyNotify && ev.xproperty.atom == stamp) return ev.xproperty.time;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Offer> offers;
  std::set<std::string> silent;
  std::string dieIn;
  size_t incr = 0;
  long incrHint = -1;
  bool noTargets = false, exitOnClear = false, log = false;
  double busyFor = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) usage(("missing value after " + a).c_str());
      return argv[++i];
    };
    if (a == "--silent") silent.insert(next());
    else if (a == "--die-in") dieIn = next();
    else if (a == "--incr") incr = parseSize(next());
    else if (a == "--incr-hint") incrHint = long(parseSize(next()));
    else if (a == "--no-targets") noTargets = true;
    else if (a == "--busy-for") busyFor = std::atof(next().c_str());
    else if (a == "--exit-on-clear") exitOnClear = true;
    else if (a == "--log") log = true;
    else if (a == "--many") {
      const int n = std::atoi(next().c_str());
      for (int k = 0; k < n; ++k)
        offers.push_back({"application/x-tl-many-" + std::to_string(k), None, "flavour " + std::to_string(k)});
    } else {
      // The target ends at the first '=' followed by a source (target names may hold '=').
      size_t eq = a.find('=');
      while (eq != std::string::npos && a.compare(eq + 1, 1, "@") != 0 && a.compare(eq + 1, 5, "text:") != 0 &&
             a.compare(eq + 1, 4, "hex:") != 0 && a.compare(eq + 1, 4, "gen:") != 0)
        eq = a.find('=', eq + 1);
      if (eq == std::string::npos || eq == 0) usage(("bad offer " + a).c_str());
      offers.push_back({a.substr(0, eq), None, sourceData(a.substr(eq + 1))});
    }
  }

  Display* d = XOpenDisplay(nullptr);
  if (!d) usage("cannot open display");
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  const Atom targets = XInternAtom(d, "TARGETS", False);
  const Atom timestamp = XInternAtom(d, "TIMESTAMP", False);
  const Atom incrAtom = XInternAtom(d, "INCR", False);
  for (Offer& o : offers) o.atom = XInternAtom(d, o.target.c_str(), False);
  if (incr == 0) incr = size_t(XMaxRequestSize(d)) * 4 - 1024;

  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(d, w, PropertyChangeMask);
  const Time owned = serverTime(d, w);
  XSetSelectionOwner(d, clipboard, w, owned);
  if (XGetSelectionOwner(d, clipboard) != w) usage("could not take the clipboard");
  std::printf("ready\n");
  std::fflush(stdout);
  const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::duration<double>(busyFor);

  std::vector<Transfer> transfers;
  for (;;) {
    XEvent ev;
    XNextEvent(d, &ev);
    if (ev.type == SelectionClear) {
      if (log) {
        std::printf("lost\n");
        std::fflush(stdout);
      }
      if (exitOnClear) return 0;
      continue;
    }
    if (ev.type == PropertyNotify && ev.xproperty.state == PropertyDelete) {
      auto t = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& x) {
        return x.requestor == ev.xproperty.window && x.property == ev.xproperty.atom;
      });
      if (t == transfers.end()) continue;
      const size_t n = std::min(incr, t->offer->data.size() - t->offset);
      XChangeProperty(d, t->requestor, t->property, t->type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(t->offer->data.data() + t->offset), int(n));
      t->offset += n;
      if (t->dieAfterFirst) {
        XSync(d, False);
        _exit(3);
      }
      if (n == 0) transfers.erase(t);
      continue;
    }
    if (ev.type != SelectionRequest) continue;
    const XSelectionRequestEvent& req = ev.xselectionrequest;
    if (log) {
      char* name = XGetAtomName(d, req.target);
      std::printf("request %s\n", name ? name : "?");
      std::fflush(stdout);
      if (name) XFree(name);
    }
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = req.requestor;
    reply.xselection.selection = req.selection;
    reply.xselection.target = req.target;
    reply.xselection.time = req.time;
    reply.xselection.property = None;
    const Atom property = req.property != None ? req.property : req.target;
    if (req.target == targets && !noTargets) {
      std::vector<long> list{long(targets), long(timestamp)};
      for (const Offer& o : offers) list.push_back(long(o.atom));
      XChangeProperty(d, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(list.data()), int(list.size()));
      reply.xselection.property = property;
    } else if (req.target == timestamp) {
      long t = long(owned);
      XChangeProperty(d, req.requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&t), 1);
      reply.xselection.property = property;
    } else {
      auto o = std::find_if(offers.begin(), offers.end(), [&](const Offer& x) { return x.atom == req.target; });
      if (o != offers.end() && silent.count(o->target)) continue;  // never answers
      if (std::chrono::steady_clock::now() < busyUntil) continue;  // busy: no answer
      if (o != offers.end()) {
        if (o->data.size() <= incr) {
          XChangeProperty(d, req.requestor, property, o->atom, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(o->data.data()), int(o->data.size()));
        } else {
          XSelectInput(d, req.requestor, PropertyChangeMask);
          long size = incrHint >= 0 ? incrHint : long(o->data.size());
          XChangeProperty(d, req.requestor, property, incrAtom, 32, PropModeReplace,
                          reinterpret_cast<unsigned char*>(&size), 1);
          transfers.push_back({req.requestor, property, o->atom, &*o, 0, o->target == dieIn});
        }
        reply.xselection.property = property;
      }
    }
    XSendEvent(d, req.requestor, False, NoEventMask, &reply);
    XFlush(d);
  }
}
