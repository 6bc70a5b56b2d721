// The system clipboard of the program: the current snapshot with its change token, kept on the GUI
// thread, fed by a background reader of the X11 CLIPBOARD selection and serving our own writes.
#pragma once
#include "platform/clipboard/ClipSnapshot.h"
#include "platform/clipboard/ReadEnd.h"

#include <QObject>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tl {

namespace x11 {
class SelectionThread;
}

class ClipboardService : public QObject {
  Q_OBJECT
public:
  static ClipboardService& instance();

  // Once, after the QApplication exists: starts watching and waits (at most ~2 s) for the first
  // read of the current clipboard, so that the first capture sees it. Without a display the
  // clipboard stays in-process.
  void start();
  // At exit: hands our clipboard to the desktop's clipboard manager when one runs (waiting at most
  // a few seconds), stops the thread and gives up our ownership.
  void stop();
  bool running() const;

  // GUI thread: the current snapshot; its token changes only here, by one per new clipboard.
  ClipSnapshotPtr current() const { return current_; }
  uint32_t token() const { return current_->token; }

  // GUI thread: makes `flavours` the clipboard at once (new token) and serves them to other programs.
  void write(std::vector<ClipFlavour> flavours);

  // Our own writes so far: a write made while something waited tells it the clipboard moved on.
  uint64_t writeCount() const { return writeSerial_.load(); }

  // GUI thread: no other program's clipboard is on its way to us (being read, its owner busy and
  // to be asked again, or read and not yet current). Events already sent by the X server count.
  bool quiet() const;
  // GUI thread: runs `then` once the clipboard is quiet: at once when it is, else from the event
  // loop when the read has arrived (and become current), or once the other program has sent
  // nothing for kSilenceLimitMs, or after kWaitCapMs however much it sends. Calls wait in order.
  void whenQuiet(std::function<void()> then);
  static constexpr int kSilenceLimitMs = 3000;
  static constexpr int kWaitCapMs = 10000;

  // GUI thread: runs `write` (which writes the clipboard) as whenQuiet does, but first hands a
  // clipboard that came in and was not yet captured to the capture set with setCapture, so that
  // it gets its place before the write replaces it.
  void writeWhenQuiet(std::function<void()> write);
  void setCapture(std::function<void()> capture) { capture_ = std::move(capture); }

  // Time limit per target of a read: TL_CLIPBOARD_TARGET_TIMEOUT_MS, default 1000 ms.
  static int targetTimeoutMs();

private:
  ClipboardService();
  ~ClipboardService() override;

  void fromReader(std::vector<ClipFlavour> flavours, x11::ReadEnd end, uint64_t serial,
                  unsigned long changeTime);  // reader thread
  // Reader thread: runs `then` on the GUI thread; until it has run, the clipboard is not quiet.
  void toGuiThread(std::function<void()> then);
  void takeInChange(unsigned long changeTime);
  void accept(std::shared_ptr<ClipSnapshot> snapshot, uint64_t serial);
  void publish(std::shared_ptr<ClipSnapshot> snapshot);
  void checkQuiet();

  ClipSnapshotPtr current_;
  std::atomic<uint64_t> writeSerial_{0};  // advances with every write of ours
  std::unique_ptr<x11::SelectionThread> thread_;
  std::atomic<int> undelivered_{0};  // reads and changes handed to the GUI thread and not yet taken
  // The last owner change that the GUI thread has taken in (its server time; 0: none yet), whether
  // its read gave a clipboard or nothing, or it left no owner: our writes take the clipboard as of it.
  unsigned long knownChange_ = 0;

  // Whatever waits for the clipboard to be quiet, and until when it waits.
  std::vector<std::function<void()>> quietWaiters_;
  std::function<void()> capture_;
  QTimer quietPoll_;
  QElapsedTimer quietSince_;    // since the first waiter came
  QElapsedTimer lastProgress_;  // since the other program last sent something
  uint64_t progressSeen_ = 0;

  // Start-up hand-over of the first read.
  std::mutex startMutex_;
  std::condition_variable startCv_;
  bool waitingFirst_ = false;
  std::shared_ptr<ClipSnapshot> first_;
  bool firstUnanswered_ = false;
  unsigned long firstUnansweredChange_ = 0;
  uint64_t firstSerial_ = 0;
};

}  // namespace tl
