#include "platform/clipboard/SelectionServer.h"

#include "platform/clipboard/ClipboardTypes.h"
#include "platform/clipboard/ServerTime.h"
#include "platform/clipboard/TextFlavours.h"

#include <X11/Xatom.h>
#include <algorithm>

namespace tl::x11 {

namespace {
constexpr auto kTransferLife = std::chrono::seconds(10);  // a requestor silent this long has gone
}

SelectionServer::SelectionServer(Display* display, const Atoms& atoms, Window window)
    : d_(display), atoms_(atoms), window_(window) {
  // Data above one request's worth goes in INCR chunks of that size.
  chunk_ = qsizetype(XMaxRequestSize(d_)) * 4 - 1024;
}

SelectionServer::~SelectionServer() {
  for (const Transfer& t : transfers_) stopWatching(t.requestor);
}

bool SelectionServer::own(ClipSnapshotPtr snapshot, Time time) {
  XSetSelectionOwner(d_, atoms_.clipboard, window_, time);
  if (XGetSelectionOwner(d_, atoms_.clipboard) != window_) {
    released();
    return false;
  }
  snapshot_ = std::move(snapshot);
  time_ = time;
  offers_.clear();
  QStringList names;
  std::vector<size_t> flavourOf;
  for (size_t i = 0; i < snapshot_->flavours.size(); ++i) {
    for (const QString& t : ClipboardTypes::targetsFor(snapshot_->flavours[i].type)) {
      names.append(t);
      flavourOf.push_back(i);
    }
  }
  const std::vector<Atom> atoms = internAtoms(d_, names);
  for (size_t i = 0; i < atoms.size(); ++i) {
    const Atom target = atoms[i];
    if (target == None || ClipboardTypes::isProtocolTarget(names[qsizetype(i)])) continue;
    if (std::any_of(offers_.begin(), offers_.end(), [&](const Offer& o) { return o.target == target; })) continue;
    Offer offer{target, target, flavourOf[i], false};
    if (target == atoms_.string) {
      offer.latin1 = true;
    } else if (names[qsizetype(i)] == QLatin1String("TEXT")) {
      offer.type = atoms_.utf8String;
    }
    offers_.push_back(offer);
  }
  return true;
}

std::vector<Atom> SelectionServer::dataTargets() const {
  std::vector<Atom> out;
  for (const Offer& o : offers_) out.push_back(o.target);
  return out;
}

void SelectionServer::released() {
  snapshot_.reset();
  offers_.clear();
}

void SelectionServer::handleRequest(const XSelectionRequestEvent& req) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = d_;
  reply.xselection.requestor = req.requestor;
  reply.xselection.selection = req.selection;
  reply.xselection.target = req.target;
  reply.xselection.property = None;
  reply.xselection.time = req.time;
  // A request from before our ownership is refused (ICCCM); an ownership as of no time takes all.
  const bool current = req.time == CurrentTime || time_ == CurrentTime || serverTimeNotBefore(req.time, time_);
  if (snapshot_ && req.selection == atoms_.clipboard && req.owner == window_ && current) {
    const Atom property = req.property != None ? req.property : req.target;  // obsolete requestors
    if (convert(req.requestor, req.target, property, true)) reply.xselection.property = property;
  }
  XSendEvent(d_, req.requestor, False, NoEventMask, &reply);
}

bool SelectionServer::convert(Window requestor, Atom target, Atom property, bool allowIncr) {
  if (target == atoms_.targets) {
    std::vector<long> list{long(atoms_.targets), long(atoms_.timestamp), long(atoms_.multiple)};
    for (const Offer& o : offers_) list.push_back(long(o.target));
    XChangeProperty(d_, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(list.data()), int(list.size()));
    return true;
  }
  if (target == atoms_.timestamp) {
    long t = long(time_);
    XChangeProperty(d_, requestor, property, XA_INTEGER, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&t), 1);
    return true;
  }
  if (target == atoms_.multiple) return allowIncr && convertMultiple(requestor, property);

  const auto offer = std::find_if(offers_.begin(), offers_.end(), [&](const Offer& o) { return o.target == target; });
  if (offer == offers_.end()) return false;
  const QByteArray& stored = snapshot_->flavours[offer->flavour].data;
  const QByteArray data = offer->latin1 ? cliptext::utf8ToLatin1(stored) : stored;
  if (data.size() <= chunk_) {
    XChangeProperty(d_, requestor, property, offer->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    return true;
  }
  if (!allowIncr) return false;
  // INCR: announce the size; every deletion of the property by the requestor asks for the next chunk.
  XSelectInput(d_, requestor, PropertyChangeMask);
  long size = long(std::min<qsizetype>(data.size(), 0x7fffffff));
  XChangeProperty(d_, requestor, property, atoms_.incr, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&size), 1);
  transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                  [&](const Transfer& t) { return t.requestor == requestor && t.property == property; }),
                   transfers_.end());
  transfers_.push_back({requestor, property, offer->type, data, 0, Clock::now() + kTransferLife});
  return true;
}

bool SelectionServer::convertMultiple(Window requestor, Atom property) {
  PropertyValue pairs;
  if (!readProperty(d_, requestor, property, pairs)) return false;
  std::vector<Atom> atoms = atomsOf(pairs);
  for (size_t i = 0; i + 1 < atoms.size(); i += 2) {
    // Large flavours are refused inside MULTIPLE; the requestor can ask for them alone.
    if (atoms[i + 1] == None || !convert(requestor, atoms[i], atoms[i + 1], false)) atoms[i + 1] = None;
  }
  std::vector<long> out(atoms.begin(), atoms.end());
  XChangeProperty(d_, requestor, property, atoms_.atomPair, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(out.data()), int(out.size()));
  return true;
}

bool SelectionServer::handlePropertyNotify(const XPropertyEvent& ev) {
  if (ev.state != PropertyDelete) return false;
  const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const Transfer& t) { return t.requestor == ev.window && t.property == ev.atom; });
  if (it == transfers_.end()) return false;
  sendChunk(*it);
  if (it->offset < 0) {
    const Window requestor = it->requestor;
    transfers_.erase(it);
    stopWatching(requestor);
  }
  return true;
}

void SelectionServer::sendChunk(Transfer& t) {
  const qsizetype n = std::min(chunk_, t.data.size() - t.offset);
  XChangeProperty(d_, t.requestor, t.property, t.type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(t.data.constData() + t.offset), int(n));
  t.deadline = Clock::now() + kTransferLife;
  t.offset = n == 0 ? -1 : t.offset + n;  // -1: the closing empty chunk went out
}

void SelectionServer::stopWatching(Window requestor) {
  const bool busy = std::any_of(transfers_.begin(), transfers_.end(),
                                [&](const Transfer& t) { return t.requestor == requestor; });
  if (!busy) XSelectInput(d_, requestor, NoEventMask);
}

std::optional<Clock::time_point> SelectionServer::nextDeadline() const {
  std::optional<Clock::time_point> next;
  for (const Transfer& t : transfers_)
    if (!next || t.deadline < *next) next = t.deadline;
  return next;
}

void SelectionServer::checkTimeouts(Clock::time_point now) {
  for (size_t i = 0; i < transfers_.size();) {
    if (transfers_[i].deadline <= now) {
      const Window requestor = transfers_[i].requestor;
      transfers_.erase(transfers_.begin() + qsizetype(i));
      stopWatching(requestor);
    } else {
      ++i;
    }
  }
}

}  // namespace tl::x11
