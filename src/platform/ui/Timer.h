// The framework's timer: Mode 0 off, 1 single shot, 2 repeating; Period in milliseconds.
#pragma once
#include <QTimer>
#include <functional>

namespace tl {

class Timer {
 public:
  Timer();
  int Mode() const { return mode_; }
  void setMode(int mode);   // arms the timer when it was off; a running timer keeps its countdown
  int Period() const { return period_; }
  void setPeriod(int ms);   // a running timer starts its countdown again with the new period
  void Reset();             // restarts the countdown of a running timer
  std::function<void()> Action;

 private:
  void fire();
  QTimer timer_;
  int mode_ = 0;
  int period_ = 1000;
};

}  // namespace tl
