// Serves our own CLIPBOARD ownership: TARGETS, TIMESTAMP, MULTIPLE and every flavour under its
// targets, byte-exact, with INCR for data above the request size. Internal to the clipboard layer.
#pragma once
#include "platform/clipboard/ClipSnapshot.h"
#include "platform/clipboard/XSupport.h"

#include <optional>

namespace tl::x11 {

class SelectionServer {
public:
  SelectionServer(Display* display, const Atoms& atoms, Window window);
  ~SelectionServer();

  // Takes CLIPBOARD for `snapshot` at server time `time`; false when the server refused.
  bool own(ClipSnapshotPtr snapshot, Time time);
  // Another program owns CLIPBOARD now (running INCR transfers finish).
  void released();
  bool owns() const { return snapshot_ != nullptr; }
  // The data targets we offer (TARGETS and the other protocol targets left out).
  std::vector<Atom> dataTargets() const;

  void handleRequest(const XSelectionRequestEvent& req);
  bool handlePropertyNotify(const XPropertyEvent& ev);
  std::optional<Clock::time_point> nextDeadline() const;
  void checkTimeouts(Clock::time_point now);

private:
  struct Offer {
    Atom target;
    Atom type;
    size_t flavour;
    bool latin1;  // STRING: the UTF-8 text as Latin-1
  };
  struct Transfer {
    Window requestor;
    Atom property;
    Atom type;
    QByteArray data;  // shares the snapshot's bytes
    qsizetype offset;
    Clock::time_point deadline;
  };

  bool convert(Window requestor, Atom target, Atom property, bool allowIncr);
  bool convertMultiple(Window requestor, Atom property);
  void sendChunk(Transfer& t);
  void stopWatching(Window requestor);

  Display* d_;
  const Atoms& atoms_;
  Window window_;
  qsizetype chunk_;
  ClipSnapshotPtr snapshot_;
  Time time_ = 0;
  std::vector<Offer> offers_;
  std::vector<Transfer> transfers_;
};

}  // namespace tl::x11
