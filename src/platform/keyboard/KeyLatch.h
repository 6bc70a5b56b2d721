// Turns key presses seen between two readings of the keyboard into one reading, so that a key
// pressed and released between two polls reads as down once, at the next poll. A press that a
// window of the program handled (a menu shortcut) is left out: the program has answered it already.
#pragma once
#include <array>
#include <bitset>
#include <chrono>
#include <cstdint>

namespace tl {

class KeyLatch {
 public:
  using Keys = std::bitset<256>;  // by X11 keycode
  using Clock = std::chrono::steady_clock;
  using ServerTime = uint32_t;     // X server time in ms (wraps); 0: unknown

  // combinationKeys: the keys that count as the key of a combination (all but the modifiers).
  // Polls come every 200 or 500 ms. A reading more than maxGap after the previous one ignores
  // what was latched in between: the polling had stopped (the monitor switched off, say, while
  // the user typed in a dialog, or the key that opened the preferences) and those presses belong
  // to no poll. The gap leaves room for a late 500 ms tick.
  explicit KeyLatch(const Keys& combinationKeys,
                    Clock::duration maxGap = std::chrono::milliseconds(750));

  void press(int keycode, ServerTime time = 0);
  void release(int keycode);

  // A key press with this server time reached a window of the program.
  void delivered(ServerTime time);
  // A window of the program answered this press of a key (it ran a menu command): the press
  // is not read, nor the key while it stays down.
  void handled(int keycode, ServerTime time, Clock::time_point now);

  // The keys to report as down for a reading whose live key map is `live`:
  // - a combination key pressed since the previous reading: the keys held at the moment of the
  //   first such press (a short tap reads once, with the modifiers held with it, even when a
  //   modifier was let go first);
  // - else the live keys (a held combination reads at every poll), plus the modifiers pressed
  //   since the previous reading when no combination key is held now.
  // Keys whose press a window handled are left out. While a window of the program has the
  // focus, a tap that has not reached it yet waits one reading, so that its window answers first.
  Keys sample(const Keys& live, Clock::time_point now, bool programFocused = false);

 private:
  bool wasHandled(int keycode, ServerTime pressTime) const;

  Keys combinationKeys_;
  Clock::duration maxGap_;
  Keys held_;             // held as the events tell, resynchronised at every reading
  Keys chord_;            // held at the first combination-key press since the last reading
  bool hasChord_ = false;
  int chordKey_ = -1;     // that combination key and the time of its press
  ServerTime chordTime_ = 0;
  bool chordWaited_ = false;
  Keys tappedModifiers_;  // modifiers pressed since the last reading
  Clock::time_point last_{};
  bool hasLast_ = false;

  std::array<ServerTime, 256> pressTime_{};
  Keys handled_;
  std::array<ServerTime, 256> handledTime_{};
  std::array<Clock::time_point, 256> handledAt_{};
  ServerTime delivered_ = 0;
  bool hasDelivered_ = false;
};

}  // namespace tl
