// Xlib helpers of the selection reader and server (internal to the clipboard layer).
// Include Qt headers before this one: Xlib defines macros such as None and Bool.
#pragma once
#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <vector>

#include <X11/Xlib.h>

namespace tl::x11 {

using Clock = std::chrono::steady_clock;

struct Atoms {
  explicit Atoms(Display* display);
  Atom clipboard, targets, timestamp, multiple, incr, atomPair, integer, atom, utf8String, string,
      compoundText, stamp, clipboardManager, saveTargets, saveTargetsProperty;
};

struct PropertyValue {
  Atom type = 0;
  int format = 0;
  QByteArray data;  // format 16 and 32 items packed in the machine's order
};

// Reads a whole property in slices (no deletion); false when it is absent or unreadable.
// With `append` the bytes are added to out.data (INCR chunks), else out.data is replaced.
bool readProperty(Display* display, Window window, Atom property, PropertyValue& out, bool append = false);
// The items of a format-32 property as atoms.
std::vector<Atom> atomsOf(const PropertyValue& value);
// Names of many atoms in one round trip; an unknown atom gives an empty name.
QStringList atomNames(Display* display, const std::vector<Atom>& atoms);
std::vector<Atom> internAtoms(Display* display, const QStringList& names);

// An unmapped 1x1 window that listens to its own property changes.
Window createHiddenWindow(Display* display);
// A server timestamp, from a zero-length append to a property of `window`.
Time serverTime(Display* display, Window window, Atom property);
// Protocol errors of `display` (a requestor window that vanished) are ignored; others go on as before.
void ignoreErrorsOf(Display* display);

}  // namespace tl::x11
