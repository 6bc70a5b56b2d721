/*
 * Reads another program's CLIPBOARD offer as a state machine fed from outside: the owner's events
 * come through the two event handlers, and checkTimeouts must be called at nextDeadline. A read
 * asks for TARGETS, then for the password-manager mark if one is offered, then for one target per
 * flavour code. Exactly one conversion is outstanding at a time, each with its own deadline. Each
 * read gets a fresh hidden window, and the result arrives as a single done_ call with a ReadEnd.
 */
#include "platform/clipboard/SelectionReader.h"

#include "platform/clipboard/ClipboardTypes.h"
#include "platform/clipboard/TextFlavours.h"
#include "platform/strings/Strings.h"

#include <X11/Xutil.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

namespace tl::x11 {

namespace {
// Retired windows are dropped once they are 30 s old. retireWindow trims the list to 15 before
// adding one, so at most 16 are held.
constexpr auto kRetiredLife = std::chrono::seconds(30);
constexpr size_t kMaxRetired = 16;
constexpr qsizetype kMaxReserve = qsizetype(1) << 30;  // an INCR size hint is only a hint

// Password managers mark what they copy with this target holding "secret".
const QLatin1String kPasswordHint("x-kde-passwordManagerHint");

// Takes a copy so it can strip trailing NULs and white space: "secret\0" and "secret\n" both count
// as the mark.
bool isSecretMark(QByteArray data) {
  while (!data.isEmpty() && (data.back() == '\0' || std::isspace(static_cast<unsigned char>(data.back()))))
    data.chop(1);
  return data == "secret";
}
}  // namespace

SelectionReader::SelectionReader(Display* display, const Atoms& atoms, std::chrono::milliseconds limit, Done done)
    : d_(display), atoms_(atoms), limit_(limit), readLimit_(limit), done_(std::move(done)) {}

SelectionReader::~SelectionReader() {
  if (window_) XDestroyWindow(d_, window_);
  for (const auto& r : retired_) XDestroyWindow(d_, r.first);
}

void SelectionReader::begin(Window owner, Time time, std::optional<std::chrono::milliseconds> limit) {
  // Retires the previous read's window, so late answers to that read fail the requestor check in
  // the event handlers.
  abandon();
  readLimit_ = limit.value_or(limit_);
  window_ = createHiddenWindow(d_);
  owner_ = owner;
  time_ = time;
  hint_ = 0;
  answered_ = false;
  flavours_.clear();
  jobs_.clear();
  job_ = 0;
  phase_ = Phase::Targets;
  request(atoms_.targets);
}

void SelectionReader::abandon() {
  if (phase_ == Phase::Idle) return;
  phase_ = Phase::Idle;
  retireWindow();
  flavours_.clear();
  jobs_.clear();
  incrValue_ = {};
}

void SelectionReader::finishNow() {
  if (phase_ != Phase::Idle) complete(ReadEnd::Read);
}

void SelectionReader::request(Atom target) {
  pending_ = target;
  incr_ = false;
  incrValue_ = {};
  XConvertSelection(d_, atoms_.clipboard, target, target, window_, time_);
  // The deadline restarts with every request, so readLimit_ bounds each conversion rather than the
  // whole read.
  deadline_ = Clock::now() + readLimit_;
}

bool SelectionReader::handleSelectionNotify(const XSelectionEvent& ev) {
  // false hands the event back to the caller for some other consumer. true means the event
  // belonged to this read, even when it is ignored.
  if (phase_ == Phase::Idle || ev.requestor != window_) return false;
  if (ev.selection != atoms_.clipboard || ev.target != pending_ || incr_) return true;  // a late answer
  if (ev.property == None) {
    failed();
    return true;
  }
  PropertyValue value;
  bool ok = false;
  try {
    ok = readProperty(d_, window_, ev.property, value);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  // Under the ICCCM INCR protocol, deleting the property is what asks the owner for its first
  // chunk. The property is also deleted after plain answers and failed reads.
  XDeleteProperty(d_, window_, ev.property);
  if (!ok) {
    failed();
    return true;
  }
  if (value.type == atoms_.incr) {
    // The owner sends the data in chunks, each announced by a new value of the property.
    incr_ = true;
    incrProperty_ = ev.property;
    incrValue_ = {};
    uint32_t hint = 0;
    // The first four bytes of an INCR value give the owner's lower bound on the size. A failed
    // reservation only loses the preallocation.
    if (value.data.size() >= 4) std::memcpy(&hint, value.data.constData(), 4);
    try {
      incrValue_.data.reserve(std::min<qsizetype>(hint, kMaxReserve));
    } catch (const std::bad_alloc&) {
    }
    deadline_ = Clock::now() + readLimit_;
    return true;
  }
  received(std::move(value));
  return true;
}

bool SelectionReader::handlePropertyNotify(const XPropertyEvent& ev) {
  if (phase_ == Phase::Idle || ev.window != window_) return false;
  if (!incr_ || ev.atom != incrProperty_ || ev.state != PropertyNewValue) return true;
  const qsizetype before = incrValue_.data.size();
  PropertyValue chunk;
  chunk.data = std::move(incrValue_.data);
  bool ok = false;
  try {
    // The chunk is appended to the bytes gathered so far, so `before` tells how much this chunk
    // added.
    ok = readProperty(d_, window_, ev.atom, chunk, true);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {  // the property is gone already: not a chunk
    // Drops whatever the failed read added and keeps waiting, without extending the deadline.
    chunk.data.truncate(before);
    incrValue_.data = std::move(chunk.data);
    return true;
  }
  XDeleteProperty(d_, window_, ev.atom);
  ++dataProgress_;
  incrValue_.type = chunk.type;
  incrValue_.format = chunk.format;
  incrValue_.data = std::move(chunk.data);
  if (incrValue_.data.size() == before) {  // the empty chunk ends the transfer
    incr_ = false;
    received(std::move(incrValue_));
    return true;
  }
  // Each chunk restarts the deadline, so a long transfer is cut off only when a single chunk takes
  // longer than readLimit_.
  deadline_ = Clock::now() + readLimit_;
  return true;
}

std::optional<Clock::time_point> SelectionReader::nextDeadline() const {
  if (phase_ == Phase::Idle) return std::nullopt;
  return deadline_;
}

void SelectionReader::checkTimeouts(Clock::time_point now) {
  if (phase_ != Phase::Idle && now >= deadline_) failed();
}

void SelectionReader::failed() {
  incr_ = false;
  incrValue_ = {};
  // Example: an owner that refuses TARGETS, or never answers it, is still asked for TEXT as
  // UTF8_STRING, then as STRING.
  if (phase_ == Phase::Targets) {
    // An owner without TARGETS may still give text.
    jobs_.clear();
    jobs_.push_back({QStringLiteral("TEXT"), {atoms_.utf8String, atoms_.string}});
    startData();
    return;
  }
  if (phase_ == Phase::Hint) {  // no answer about the mark: read the offer as usual
    startData();
    return;
  }
  Job& job = jobs_[job_];
  // A refused or timed-out candidate moves on to the next one of the same job. When none is left,
  // the job yields nothing and the next job starts.
  if (++job.next < job.candidates.size()) {
    request(job.candidates[job.next]);
    return;
  }
  ++job_;
  startJob();
}

void SelectionReader::received(PropertyValue value) {
  if (phase_ == Phase::Targets) {
    if (value.format != 32) {
      failed();
      return;
    }
    planJobs(atomsOf(value));
    if (hint_) {  // a marked offer is judged before any of its data is read
      phase_ = Phase::Hint;
      request(hint_);
      return;
    }
    startData();
    return;
  }
  if (phase_ == Phase::Hint) {
    if (isSecretMark(value.data)) {
      complete(ReadEnd::Secret);
      return;
    }
    startData();
    return;
  }
  // This is set only when a data target's bytes arrive, so refusals and timeouts alike leave it
  // false.
  answered_ = true;
  ++dataProgress_;
  Job& job = jobs_[job_];
  QByteArray data = job.code == QLatin1String("TEXT") ? textOf(std::move(value)) : std::move(value.data);
  // Kept for as long as the clipboard window lives: no room left from a size hint or a conversion.
  data.squeeze();
  flavours_.push_back({job.code, std::move(data)});
  ++job_;
  startJob();
}

void SelectionReader::planJobs(const std::vector<Atom>& offered) {
  jobs_.clear();
  std::vector<Atom> atoms;
  for (Atom a : offered)
    if (a != None && std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
  const QStringList names = atomNames(d_, atoms);

  // Offer order; all text targets make one "TEXT" job at the place of the first.
  std::vector<std::pair<int, Atom>> textTargets;
  QStringList dataNames;
  std::vector<Atom> dataAtoms;
  std::vector<int> jobOfTarget;  // job index per data target
  int textJob = -1;
  // Example: an offer [image/png, STRING, UTF8_STRING] yields jobs [PNGf: image/png, TEXT:
  // UTF8_STRING then STRING], with the text job placed where STRING stood.
  for (size_t i = 0; i < atoms.size(); ++i) {
    const QString& name = names[qsizetype(i)];
    if (name.isEmpty()) continue;
    if (name == kPasswordHint) hint_ = atoms[i];
    const int rank = ClipboardTypes::textTargetRank(name);
    if (rank >= 0) {
      if (textJob < 0) {
        textJob = int(jobs_.size());
        jobs_.push_back({QStringLiteral("TEXT"), {}});
      }
      textTargets.emplace_back(rank, atoms[i]);
      continue;
    }
    if (ClipboardTypes::isProtocolTarget(name)) continue;
    jobOfTarget.push_back(int(jobs_.size()));
    jobs_.push_back({QString(), {atoms[i]}});
    dataNames.append(name);
    dataAtoms.push_back(atoms[i]);
  }
  std::stable_sort(textTargets.begin(), textTargets.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (textJob >= 0)
    for (const auto& t : textTargets) jobs_[size_t(textJob)].candidates.push_back(t.second);

  // The codes come back in the order of dataNames, and jobOfTarget maps each one to its job.
  const QStringList codes = ClipboardTypes::codesFor(dataNames);
  for (size_t i = 0; i < jobOfTarget.size(); ++i) jobs_[size_t(jobOfTarget[i])].code = codes.value(qsizetype(i));

  // A code reached twice (or not at all) is read once (or never).
  std::vector<Job> unique;
  // The first job with a given code wins, compared without letter case, and jobs with an empty
  // code are dropped. Example: image/png and IMAGE/PNG both map to PNGf, so only the earlier one
  // is read.
  for (Job& job : jobs_) {
    if (job.code.isEmpty()) continue;
    const bool seen = std::any_of(unique.begin(), unique.end(),
                                  [&](const Job& u) { return equalsNoCase(u.code, job.code); });
    if (!seen) unique.push_back(std::move(job));
  }
  jobs_ = std::move(unique);
}

void SelectionReader::startData() {
  phase_ = Phase::Data;
  job_ = 0;
  startJob();
}

void SelectionReader::startJob() {
  while (job_ < jobs_.size() && jobs_[job_].next >= jobs_[job_].candidates.size()) ++job_;
  if (job_ >= jobs_.size()) {
    // Requests made and none answered: the owner is busy or stuck, which says nothing of its data.
    complete(answered_ || jobs_.empty() ? ReadEnd::Read : ReadEnd::Unanswered);
    return;
  }
  request(jobs_[job_].candidates[jobs_[job_].next]);
}

void SelectionReader::complete(ReadEnd end) {
  // State is reset before done_ runs, so a callback that calls begin starts from Idle.
  phase_ = Phase::Idle;
  incr_ = false;
  incrValue_ = {};
  retireWindow();
  std::vector<ClipFlavour> result = std::move(flavours_);
  flavours_.clear();
  jobs_.clear();
  if (end == ReadEnd::Secret) result.clear();
  done_(std::move(result), end);
}

void SelectionReader::retireWindow() {
  const auto now = Clock::now();
  // Example: with 16 windows held, the oldest is destroyed before this one is added, even if it is
  // younger than 30 s.
  while (!retired_.empty() && (retired_.front().second <= now || retired_.size() >= kMaxRetired)) {
    XDestroyWindow(d_, retired_.front().first);
    retired_.pop_front();
  }
  if (window_) retired_.emplace_back(window_, now + kRetiredLife);
  window_ = 0;
}

QByteArray SelectionReader::textOf(PropertyValue value) const {
  // STRING is Latin-1 and is converted. UTF8_STRING and the text/plain targets are kept as the
  // bytes sent.
  if (value.type == atoms_.string) return cliptext::latin1ToUtf8(value.data);
  if (value.type == atoms_.compoundText && value.format == 8) {
    XTextProperty prop;
    prop.value = reinterpret_cast<unsigned char*>(const_cast<char*>(value.data.constData()));
    prop.encoding = value.type;
    prop.format = 8;
    prop.nitems = static_cast<unsigned long>(value.data.size());
    char** list = nullptr;
    int count = 0;
    // A non-negative result (Success, or a count of unconvertible characters) gives the list,
    // whose strings are joined with no separator. On failure the raw bytes are kept.
    if (Xutf8TextPropertyToTextList(d_, &prop, &list, &count) >= Success && list) {
      QByteArray text;
      for (int i = 0; i < count; ++i) text.append(list[i]);
      XFreeStringList(list);
      return text;
    }
  }
  return std::move(value.data);
}

}  // namespace tl::x11
