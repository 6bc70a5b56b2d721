// The clipboard layer's X11 side: a thread with its own Xlib connection that watches CLIPBOARD
// owner changes (XFixes), reads other programs' offers and serves our own. Internal.
#pragma once
#include "platform/clipboard/ClipSnapshot.h"
#include "platform/clipboard/ReadEnd.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tl::x11 {

class SelectionThread {
public:
  // Called on the thread with each finished read; `serial` is the value of `writeSerial` when the
  // read began, so that a read overtaken by our own write can be told apart, and `changeTime` the
  // server time of the owner change that was read. A read that nothing answered is tried again
  // later (less often after a few tries) until the owner answers or the clipboard changes.
  using Deliver = std::function<void(std::vector<ClipFlavour> flavours, ReadEnd end, uint64_t serial,
                                     unsigned long changeTime)>;

  SelectionThread(std::chrono::milliseconds targetLimit, Deliver deliver, const std::atomic<uint64_t>& writeSerial);
  ~SelectionThread();

  // Connects to the display and starts the thread; the first read covers the current clipboard.
  bool start(QString* error);
  void stop();
  // Takes CLIPBOARD for `snapshot` (any thread; the latest call wins), as of its changeTime: when
  // another program took the clipboard after that, the server refuses, and that program's
  // clipboard is read (again) and delivered as newer than the write.
  void own(ClipSnapshotPtr snapshot);
  // When we own CLIPBOARD and a clipboard manager runs, hands it our clipboard (ICCCM
  // SAVE_TARGETS) and waits, serving its requests, until it says it is done, until it has asked
  // for nothing for `silence`, or at most `cap` in all. True when the manager took it.
  bool handOver(std::chrono::milliseconds silence, std::chrono::milliseconds cap);
  // Whether another program's clipboard is still on its way to us: a read running, or an owner
  // that answered nothing waiting to be asked again. Events the server sent before the call are
  // taken in first, so a change just made is seen. No answer within `limit` counts as busy.
  bool busy(std::chrono::milliseconds limit);
  // While set, an owner that answered nothing is asked again at once, not after the usual pause,
  // and each request of that read waits only briefly: a busy owner is asked again and again.
  void hurry(bool on);
  // Advances whenever a piece of another program's clipboard arrives (a target's bytes, an INCR
  // chunk): a transfer is still going on. Answers about the offer and refusals do not count.
  uint64_t readProgress() const { return readProgress_.load(); }
  // The server time of the owner change being read (or last read): what a write that gives up
  // waiting for it takes the clipboard over.
  unsigned long readChange() const { return readChange_.load(); }

private:
  struct State;
  void run();
  // Has the thread look at its commands (a write, a probe, the hand-over, the stop).
  void wake();

  std::chrono::milliseconds limit_;
  Deliver deliver_;
  const std::atomic<uint64_t>& writeSerial_;
  std::unique_ptr<State> s_;
  std::thread thread_;
  std::mutex mutex_;
  ClipSnapshotPtr pendingOwn_;
  bool stopping_ = false;
  std::atomic<bool> commands_{false};
  int wakeFd_ = -1;

  // The hand-over at quit, asked for by the GUI thread and answered by the thread.
  std::condition_variable handOverCv_;
  bool handOverAsked_ = false;
  std::chrono::milliseconds handOverSilence_{0};
  std::chrono::milliseconds handOverCap_{0};
  bool handOverDone_ = false;
  bool handOverTaken_ = false;
  bool ended_ = false;  // the thread has returned

  // The busy probe, asked for by the GUI thread and answered by the thread.
  std::condition_variable probeCv_;
  uint64_t probesAsked_ = 0;
  uint64_t probesAnswered_ = 0;
  bool probeBusy_ = false;
  std::atomic<bool> hurry_{false};
  std::atomic<uint64_t> readProgress_{0};
  std::atomic<unsigned long> readChange_{0};
};

}  // namespace tl::x11
