// Reads the whole CLIPBOARD offer of another program: TARGETS, then every data target
// (INCR included), one conversion at a time, each limited in time. Internal to the clipboard layer.
#pragma once
#include "platform/clipboard/ClipSnapshot.h"
#include "platform/clipboard/ReadEnd.h"
#include "platform/clipboard/XSupport.h"

#include <deque>
#include <functional>
#include <optional>

namespace tl::x11 {

class SelectionReader {
public:
  using Done = std::function<void(std::vector<ClipFlavour> flavours, ReadEnd end)>;

  SelectionReader(Display* display, const Atoms& atoms, std::chrono::milliseconds limit, Done done);
  ~SelectionReader();

  // Starts reading the offer of `owner` (a running read is dropped first); each request of this
  // read waits at most `limit` for its answer (default: the reader's own limit).
  void begin(Window owner, Time time, std::optional<std::chrono::milliseconds> limit = std::nullopt);
  // Drops the running read without a result.
  void abandon();
  // The owner is gone: ends the read with the flavours complete so far.
  void finishNow();
  bool active() const { return phase_ != Phase::Idle; }
  // The owner and ownership time of the latest read.
  Window owner() const { return owner_; }
  Time ownerTime() const { return time_; }
  // Advances with every piece of the clipboard's contents that arrives (a target's bytes, an INCR
  // chunk); answers about the offer (TARGETS, the secret mark) and refusals do not count.
  uint64_t dataProgress() const { return dataProgress_; }

  bool handleSelectionNotify(const XSelectionEvent& ev);
  bool handlePropertyNotify(const XPropertyEvent& ev);
  std::optional<Clock::time_point> nextDeadline() const;
  void checkTimeouts(Clock::time_point now);

private:
  enum class Phase { Idle, Targets, Hint, Data };
  struct Job {
    QString code;
    std::vector<Atom> candidates;  // tried in order until one answers
    size_t next = 0;
  };

  void request(Atom target);
  void failed();
  void received(PropertyValue value);
  void planJobs(const std::vector<Atom>& targets);
  void startData();
  void startJob();
  void complete(ReadEnd end);
  void retireWindow();
  QByteArray textOf(PropertyValue value) const;

  Display* d_;
  const Atoms& atoms_;
  std::chrono::milliseconds limit_;
  std::chrono::milliseconds readLimit_;  // of the running read
  Done done_;
  uint64_t dataProgress_ = 0;

  Phase phase_ = Phase::Idle;
  Window window_ = 0;
  Window owner_ = 0;
  Time time_ = 0;
  Atom hint_ = 0;         // the offer's password-manager hint target, if any
  bool answered_ = false; // some data request was answered
  Atom pending_ = 0;
  Atom incrProperty_ = 0;
  bool incr_ = false;
  PropertyValue incrValue_;
  Clock::time_point deadline_{};
  std::vector<Job> jobs_;
  size_t job_ = 0;
  std::vector<ClipFlavour> flavours_;
  // Windows of earlier reads live on a while, so late answers of slow owners land somewhere.
  std::deque<std::pair<Window, Clock::time_point>> retired_;
};

}  // namespace tl::x11
