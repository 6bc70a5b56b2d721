/*
 * Maps the framework's Mode and Period onto a QTimer: mode 1 runs single-shot, 2 repeats, 0 stops
 * it. Every timeout calls Action through fire. PreciseTimer aims at millisecond accuracy.
 */
#include "platform/ui/Timer.h"

namespace tl {

Timer::Timer() {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void Timer::setMode(int mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (mode_ == 0) {
    timer_.stop();
    return;
  }
  timer_.setSingleShot(mode_ == 1);
  timer_.start(period_);
}

void Timer::setPeriod(int ms) {
  period_ = ms < 0 ? 0 : ms;
  if (mode_ != 0) timer_.start(period_);
}

void Timer::Reset() {
  if (mode_ != 0) timer_.start(period_);
}

void Timer::fire() {
  if (mode_ == 1) mode_ = 0;  // a single shot is off while its action runs
  if (Action) Action();
}

}  // namespace tl
