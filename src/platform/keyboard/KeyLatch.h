// Turns key presses seen between two readings of the keyboard into one reading, so that a key
// pressed and released between two polls reads as down once, at the next poll.
#pragma once
#include <bitset>
#include <chrono>

namespace tl {

class KeyLatch {
 public:
  using Keys = std::bitset<256>;  // by X11 keycode
  using Clock = std::chrono::steady_clock;

  // combinationKeys: the keys that count as the key of a combination (all but the modifiers).
  // Polls come every 200 or 500 ms. A reading more than maxGap after the previous one ignores
  // what was latched in between: the polling had stopped (the monitor switched off, say, while
  // the user typed in a dialog, or the key that opened the preferences) and those presses belong
  // to no poll. The gap leaves room for a late 500 ms tick.
  explicit KeyLatch(const Keys& combinationKeys,
                    Clock::duration maxGap = std::chrono::milliseconds(750));

  void press(int keycode);
  void release(int keycode);

  // The keys to report as down for a reading whose live key map is `live`:
  // - a combination key pressed since the previous reading: the keys held at the moment of the
  //   first such press (a short tap reads once, with the modifiers held with it, even when a
  //   modifier was let go first);
  // - else the live keys (a held combination reads at every poll), plus the modifiers pressed
  //   since the previous reading when no combination key is held now.
  Keys sample(const Keys& live, Clock::time_point now);

 private:
  Keys combinationKeys_;
  Clock::duration maxGap_;
  Keys held_;             // held as the events tell, resynchronised at every reading
  Keys chord_;            // held at the first combination-key press since the last reading
  bool hasChord_ = false;
  Keys tappedModifiers_;  // modifiers pressed since the last reading
  Clock::time_point last_{};
  bool hasLast_ = false;
};

}  // namespace tl
