/*
 * Wraps the Xlib calls the clipboard code needs: interning its fixed atom set in one request,
 * reading whole window properties into PropertyValue with format-32 items packed as four bytes,
 * and converting between atoms and names in batches. createHiddenWindow gives a window that
 * receives its own PropertyNotify events, which serverTime needs to learn a server timestamp.
 * ignoreErrorsOf installs a process-wide error handler once and points it at one display, whose
 * protocol errors it then swallows.
 */
#include "platform/clipboard/XSupport.h"

#include <X11/Xatom.h>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>

namespace tl::x11 {

namespace {

// The display whose errors quietHandler swallows; written by ignoreErrorsOf and read by the
// handler without a lock.
std::atomic<Display*> gQuietDisplay{nullptr};
// The handler that was in place before, so errors of other displays still reach it.
XErrorHandler gPreviousHandler = nullptr;

int quietHandler(Display* display, XErrorEvent* error) {
  if (display == gQuietDisplay.load()) return 0;
  return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

struct StampMatch {
  Window window;
  Atom property;
};

// XIfEvent predicate: matches only the PropertyNotify for the stamped window and property, leaving
// other events queued.
Bool isStamp(Display*, XEvent* ev, XPointer arg) {
  const auto* m = reinterpret_cast<StampMatch*>(arg);
  return ev->type == PropertyNotify && ev->xproperty.window == m->window && ev->xproperty.atom == m->property;
}

}  // namespace

Atoms::Atoms(Display* d) {
  // Order matters: each name's index is the out[] slot read below.
  const char* names[] = {"CLIPBOARD", "TARGETS",     "TIMESTAMP",     "MULTIPLE",
                         "INCR",      "ATOM_PAIR",   "UTF8_STRING",   "COMPOUND_TEXT",
                         "_TL_CLIPBOARD_STAMP", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "_TL_SAVE_TARGETS"};
  Atom out[std::size(names)];
  // One round trip; only_if_exists False creates atoms the server does not know yet.
  XInternAtoms(d, const_cast<char**>(names), int(std::size(names)), False, out);
  clipboard = out[0];
  targets = out[1];
  timestamp = out[2];
  multiple = out[3];
  incr = out[4];
  atomPair = out[5];
  utf8String = out[6];
  compoundText = out[7];
  stamp = out[8];
  clipboardManager = out[9];
  saveTargets = out[10];
  saveTargetsProperty = out[11];
  // Predefined atoms need no interning.
  integer = XA_INTEGER;
  atom = XA_ATOM;
  string = XA_STRING;
}

bool readProperty(Display* d, Window w, Atom p, PropertyValue& out, bool append) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* buf = nullptr;
  // A zero-length read learns the type, format and total size in bytes (after) without fetching
  // any data.
  if (XGetWindowProperty(d, w, p, 0, 0, False, AnyPropertyType, &type, &format, &items, &after, &buf) != Success)
    return false;
  if (buf) XFree(buf);
  // None means the property does not exist.
  if (type == None) return false;
  out.type = type;
  out.format = format;
  if (!append) {
    out.data.clear();
    out.data.reserve(qsizetype(after));
  }
  constexpr long kSlice = 1 << 18;  // 32-bit units per request: 1 MB
  long offset = 0;
  for (;;) {
    buf = nullptr;
    if (XGetWindowProperty(d, w, p, offset, kSlice, False, AnyPropertyType, &type, &format, &items, &after, &buf) !=
            Success ||
        type == None) {
      if (buf) XFree(buf);
      return false;
    }
    size_t bytes = 0;
    if (format == 32) {
      // Xlib hands format-32 items back as C longs, eight bytes each on 64-bit systems, so each is
      // narrowed to 32 bits and packed four bytes apart.
      const auto* longs = reinterpret_cast<const long*>(buf);
      const qsizetype at = out.data.size();
      out.data.resize(at + qsizetype(items) * 4);
      char* dst = out.data.data() + at;
      for (unsigned long i = 0; i < items; ++i) {
        const uint32_t v = uint32_t(longs[i]);
        std::memcpy(dst + 4 * i, &v, 4);
      }
      bytes = items * 4;
    } else {
      bytes = items * (format == 16 ? 2 : 1);
      out.data.append(reinterpret_cast<const char*>(buf), qsizetype(bytes));
    }
    if (buf) XFree(buf);
    // The offset counts 32-bit units; each slice before the last returns exactly kSlice*4 bytes,
    // so the division loses nothing. A 2.5 MiB format-8 property takes three requests, at offsets
    // 0, 262144 and 524288.
    offset += long(bytes / 4);
    // bytes == 0 ends the loop if the server reports data left but returns none.
    if (after == 0 || bytes == 0) break;
  }
  return true;
}

std::vector<Atom> atomsOf(const PropertyValue& value) {
  std::vector<Atom> atoms;
  if (value.format != 32) return atoms;
  // readProperty stored each atom as four bytes; a trailing partial item is ignored.
  const qsizetype n = value.data.size() / 4;
  atoms.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    uint32_t v;
    std::memcpy(&v, value.data.constData() + 4 * i, 4);
    atoms.push_back(Atom(v));
  }
  return atoms;
}

QStringList atomNames(Display* d, const std::vector<Atom>& atoms) {
  QStringList names;
  if (atoms.empty()) return names;
  std::vector<char*> raw(atoms.size(), nullptr);
  // XGetAtomNames takes a non-const array, hence the copy.
  std::vector<Atom> copy = atoms;
  if (!XGetAtomNames(d, copy.data(), int(copy.size()), raw.data())) {
    // One bad atom fails the batch: ask one by one.
    for (size_t i = 0; i < atoms.size(); ++i) {
      // Names the failed batch may have returned are freed before the single lookups replace them.
      if (raw[i]) XFree(raw[i]);
      // None is never asked about and gives an empty name, as does an atom the server does not
      // know.
      raw[i] = atoms[i] ? XGetAtomName(d, atoms[i]) : nullptr;
    }
  }
  for (char* n : raw) {
    names.append(n ? QString::fromLatin1(n) : QString());
    if (n) XFree(n);
  }
  return names;
}

std::vector<Atom> internAtoms(Display* d, const QStringList& names) {
  std::vector<Atom> atoms(names.size(), None);
  if (names.isEmpty()) return atoms;
  std::vector<QByteArray> latin;
  std::vector<char*> ptrs;
  latin.reserve(names.size());
  // Characters outside Latin-1 become '?' in toLatin1.
  for (const QString& n : names) latin.push_back(n.toLatin1());
  // The pointers stay valid because latin is not changed after this loop.
  for (QByteArray& b : latin) ptrs.push_back(b.data());
  XInternAtoms(d, ptrs.data(), int(ptrs.size()), False, atoms.data());
  return atoms;
}

Window createHiddenWindow(Display* d) {
  XSetWindowAttributes attrs{};
  attrs.event_mask = PropertyChangeMask;
  attrs.override_redirect = True;
  // InputOnly with border 0; it is never mapped, so it stays invisible and serves only to hold
  // properties.
  return XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                       CWEventMask | CWOverrideRedirect, &attrs);
}

Time serverTime(Display* d, Window w, Atom p) {
  unsigned char nothing = 0;
  // Appending zero bytes leaves the contents as they are but still makes the server send
  // PropertyNotify carrying its current time; an absent property is created empty.
  XChangeProperty(d, w, p, XA_STRING, 8, PropModeAppend, &nothing, 0);
  StampMatch m{w, p};
  XEvent ev;
  // Blocks until that event arrives, which needs PropertyChangeMask on the window, as
  // createHiddenWindow sets.
  XIfEvent(d, &ev, isStamp, reinterpret_cast<XPointer>(&m));
  return ev.xproperty.time;
}

void ignoreErrorsOf(Display* d) {
  static std::once_flag once;
  // Installed once per process; later calls only change which display is silenced, one at a time.
  std::call_once(once, [] { gPreviousHandler = XSetErrorHandler(quietHandler); });
  gQuietDisplay = d;
}

}  // namespace tl::x11
