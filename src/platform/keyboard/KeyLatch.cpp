#include "platform/keyboard/KeyLatch.h"

namespace tl {

namespace {

bool valid(int keycode) { return keycode >= 0 && keycode < 256; }

// a is b or later on the wrapping server clock.
bool notBefore(KeyLatch::ServerTime a, KeyLatch::ServerTime b) { return int32_t(a - b) >= 0; }

// A handled press whose key is up again is forgotten after this long (its time decides before).
constexpr auto kHandledLife = std::chrono::seconds(2);

}  // namespace

KeyLatch::KeyLatch(const Keys& combinationKeys, Clock::duration maxGap)
    : combinationKeys_(combinationKeys), maxGap_(maxGap) {}

void KeyLatch::press(int keycode, ServerTime time) {
  if (!valid(keycode) || held_.test(keycode)) return;  // a repeat of a key already down
  held_.set(keycode);
  pressTime_[size_t(keycode)] = time;
  if (!combinationKeys_.test(keycode)) {
    tappedModifiers_.set(keycode);
  } else if (!hasChord_) {
    chord_ = held_;
    hasChord_ = true;
    chordKey_ = keycode;
    chordTime_ = time;
    chordWaited_ = false;
  }
}

void KeyLatch::release(int keycode) {
  if (valid(keycode)) held_.reset(keycode);
}

void KeyLatch::delivered(ServerTime time) {
  if (!hasDelivered_ || notBefore(time, delivered_)) delivered_ = time;
  hasDelivered_ = true;
}

void KeyLatch::handled(int keycode, ServerTime time, Clock::time_point now) {
  delivered(time);
  if (!valid(keycode)) return;
  handled_.set(keycode);
  handledTime_[size_t(keycode)] = time;
  handledAt_[size_t(keycode)] = now;
}

bool KeyLatch::wasHandled(int keycode, ServerTime pressTime) const {
  if (!valid(keycode) || !handled_.test(keycode)) return false;
  const ServerTime answered = handledTime_[size_t(keycode)];
  // Unknown times cannot tell presses apart: the handled key counts until it ages out.
  return pressTime == 0 || answered == 0 || notBefore(answered, pressTime);
}

KeyLatch::Keys KeyLatch::sample(const Keys& live, Clock::time_point now, bool programFocused) {
  const bool recent = hasLast_ && now - last_ <= maxGap_;
  if (hasChord_ && wasHandled(chordKey_, chordTime_)) {  // answered by a window, modifiers and all
    hasChord_ = false;
    tappedModifiers_.reset();
  }

  Keys reading = live;
  const bool undelivered = chordTime_ != 0 && (!hasDelivered_ || !notBefore(delivered_, chordTime_));
  if (recent && hasChord_ && programFocused && undelivered && !chordWaited_) {
    // The tap is on its way to a window of ours: read it next time, unless that window answers it.
    chordWaited_ = true;
    reading = live & ~combinationKeys_;
    held_ = live;
    last_ = now;
    return reading;
  }
  if (recent && hasChord_)
    reading = chord_;
  else if (recent && (live & combinationKeys_).none())
    reading = live | tappedModifiers_;

  for (int kc = 0; kc < 256; ++kc) {
    if (!handled_.test(kc)) continue;
    if (reading.test(kc) && wasHandled(kc, pressTime_[size_t(kc)])) reading.reset(kc);
    if (!live.test(kc) && now - handledAt_[size_t(kc)] > kHandledLife) handled_.reset(kc);
  }

  held_ = live;
  chord_.reset();
  hasChord_ = false;
  tappedModifiers_.reset();
  last_ = now;
  hasLast_ = true;
  return reading;
}

}  // namespace tl
