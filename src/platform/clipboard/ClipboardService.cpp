#include "platform/clipboard/ClipboardService.h"

#include "platform/clipboard/SelectionThread.h"
#include "platform/clipboard/ServerTime.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>

namespace tl {

namespace {
constexpr auto kFirstReadWait = std::chrono::milliseconds(2000);
// The hand-over at quit: until the manager has asked for nothing for 3 s, at most 15 s in all.
constexpr auto kHandOverSilence = std::chrono::milliseconds(3000);
constexpr auto kHandOverCap = std::chrono::milliseconds(15000);
}

ClipboardService& ClipboardService::instance() {
  // Never destroyed: the process may end with the reader thread still parked.
  static ClipboardService* service = new ClipboardService;
  return *service;
}

ClipboardService::ClipboardService() : current_(std::make_shared<ClipSnapshot>()) {
  quietPoll_.setInterval(25);
  connect(&quietPoll_, &QTimer::timeout, this, &ClipboardService::checkQuiet);
}

ClipboardService::~ClipboardService() { stop(); }

int ClipboardService::targetTimeoutMs() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("TL_CLIPBOARD_TARGET_TIMEOUT_MS", &ok);
  return ok && ms > 0 ? ms : 1000;
}

bool ClipboardService::running() const { return thread_ != nullptr; }

void ClipboardService::start() {
  if (thread_) return;
  auto thread = std::make_unique<x11::SelectionThread>(
      std::chrono::milliseconds(targetTimeoutMs()),
      [this](std::vector<ClipFlavour> flavours, x11::ReadEnd end, uint64_t serial, unsigned long changeTime) {
        fromReader(std::move(flavours), end, serial, changeTime);
      },
      writeSerial_);
  {
    std::lock_guard lock(startMutex_);
    waitingFirst_ = true;
    first_.reset();
    firstUnanswered_ = false;
  }
  QString error;
  if (!thread->start(&error)) {
    qWarning("Tamberlocke: no system clipboard (%s); the clipboard works inside the program only.", qPrintable(error));
    std::lock_guard lock(startMutex_);
    waitingFirst_ = false;
    return;
  }
  thread_ = std::move(thread);
  if (writeSerial_.load() > 0) thread_->own(current_);  // written before the start: serve it now
  std::shared_ptr<ClipSnapshot> first;
  uint64_t serial = 0;
  {
    std::unique_lock lock(startMutex_);
    startCv_.wait_for(lock, kFirstReadWait, [this] { return first_ != nullptr || firstUnanswered_; });
    waitingFirst_ = false;
    first = std::move(first_);
    serial = firstSerial_;
    if (firstUnanswered_) takeInChange(firstUnansweredChange_);
  }
  // A first read still running after the wait arrives later, like any other change.
  if (first) accept(std::move(first), serial);
}

void ClipboardService::stop() {
  if (!thread_) return;
  thread_->handOver(kHandOverSilence, kHandOverCap);
  thread_->stop();
  thread_.reset();
}

void ClipboardService::fromReader(std::vector<ClipFlavour> flavours, x11::ReadEnd end, uint64_t serial,
                                  unsigned long changeTime) {
  if (end == x11::ReadEnd::Unanswered || end == x11::ReadEnd::Cleared) {
    // Not a new clipboard: the owner did not answer (the reader asks it again later), or there is
    // no owner any more. Its change is known now, so a write takes the clipboard over it.
    {
      std::lock_guard lock(startMutex_);
      if (waitingFirst_ && !first_) {
        firstUnanswered_ = true;
        firstUnansweredChange_ = changeTime;
        startCv_.notify_all();
        return;
      }
    }
    toGuiThread([this, changeTime] { takeInChange(changeTime); });
    return;
  }
  auto snapshot = std::make_shared<ClipSnapshot>();
  snapshot->changeTime = changeTime;
  snapshot->concealed = end == x11::ReadEnd::Secret;
  snapshot->flavours = std::move(flavours);
  addTranslatedPicture(snapshot->flavours);
  {
    std::lock_guard lock(startMutex_);
    if (waitingFirst_ && !first_) {
      first_ = std::move(snapshot);
      firstSerial_ = serial;
      startCv_.notify_all();
      return;
    }
  }
  toGuiThread([this, snapshot = std::move(snapshot), serial] { accept(snapshot, serial); });
}

void ClipboardService::toGuiThread(std::function<void()> then) {
  ++undelivered_;
  QMetaObject::invokeMethod(
      this,
      [this, then = std::move(then)] {
        --undelivered_;
        then();
      },
      Qt::QueuedConnection);
}

void ClipboardService::accept(std::shared_ptr<ClipSnapshot> snapshot, uint64_t serial) {
  takeInChange(snapshot->changeTime);
  if (serial != writeSerial_.load()) return;  // our own later write replaced that clipboard
  publish(std::move(snapshot));
}

void ClipboardService::takeInChange(unsigned long changeTime) {
  if (changeTime == 0) return;
  if (knownChange_ == 0 || x11::serverTimeAfter(changeTime, knownChange_)) knownChange_ = changeTime;
}

void ClipboardService::publish(std::shared_ptr<ClipSnapshot> snapshot) {
  snapshot->index();
  uint32_t token = current_->token + 1;
  if (token == 0) token = 1;  // 0 is the token of "nothing seen yet"
  snapshot->token = token;
  current_ = std::move(snapshot);
}

bool ClipboardService::quiet() const {
  // The probe first: a read it reports finished was handed over before its answer.
  if (thread_ && thread_->busy(std::chrono::milliseconds(250))) return false;
  return undelivered_.load() == 0;
}

void ClipboardService::whenQuiet(std::function<void()> then) {
  if (quietWaiters_.empty() && quiet()) {
    then();
    return;
  }
  quietWaiters_.push_back(std::move(then));
  if (quietPoll_.isActive()) return;
  quietSince_.start();
  lastProgress_.start();
  if (thread_) {
    progressSeen_ = thread_->readProgress();
    thread_->hurry(true);
  }
  quietPoll_.start();
}

void ClipboardService::checkQuiet() {
  if (!quiet()) {
    if (thread_ && thread_->readProgress() != progressSeen_) {
      progressSeen_ = thread_->readProgress();
      lastProgress_.start();
    }
    if (lastProgress_.elapsed() < kSilenceLimitMs && quietSince_.elapsed() < kWaitCapMs) return;
    // Given up: the clipboard still on its way is written over.
    if (thread_) takeInChange(thread_->readChange());
  }
  quietPoll_.stop();
  if (thread_) thread_->hurry(false);
  // Each runs in turn; one that waits again queues behind the others.
  std::vector<std::function<void()>> waiters;
  waiters.swap(quietWaiters_);
  for (auto& then : waiters) then();
}

void ClipboardService::writeWhenQuiet(std::function<void()> write) {
  whenQuiet([this, write = std::move(write)] {
    if (capture_) capture_();
    write();
  });
}

void ClipboardService::write(std::vector<ClipFlavour> flavours) {
  auto snapshot = std::make_shared<ClipSnapshot>();
  snapshot->changeTime = knownChange_;
  snapshot->flavours = std::move(flavours);
  addTranslatedPicture(snapshot->flavours);
  ++writeSerial_;
  publish(snapshot);
  if (thread_) thread_->own(current_);
}

}  // namespace tl
