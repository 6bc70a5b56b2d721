#include "platform/keyboard/KeyLatch.h"

namespace tl {

namespace {
bool valid(int keycode) { return keycode >= 0 && keycode < 256; }
}  // namespace

KeyLatch::KeyLatch(const Keys& combinationKeys, Clock::duration maxGap)
    : combinationKeys_(combinationKeys), maxGap_(maxGap) {}

void KeyLatch::press(int keycode) {
  if (!valid(keycode) || held_.test(keycode)) return;  // a repeat of a key already down
  held_.set(keycode);
  if (!combinationKeys_.test(keycode)) {
    tappedModifiers_.set(keycode);
  } else if (!hasChord_) {
    chord_ = held_;
    hasChord_ = true;
  }
}

void KeyLatch::release(int keycode) {
  if (valid(keycode)) held_.reset(keycode);
}

KeyLatch::Keys KeyLatch::sample(const Keys& live, Clock::time_point now) {
  const bool recent = hasLast_ && now - last_ <= maxGap_;
  Keys reading = live;
  if (recent && hasChord_)
    reading = chord_;
  else if (recent && (live & combinationKeys_).none())
    reading = live | tappedModifiers_;
  held_ = live;
  chord_.reset();
  hasChord_ = false;
  tappedModifiers_.reset();
  last_ = now;
  hasLast_ = true;
  return reading;
}

}  // namespace tl
