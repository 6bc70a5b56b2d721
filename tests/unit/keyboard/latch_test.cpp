/*
 * Tests KeyLatch, which combines the press and release events seen between polls with the live key
 * set passed to each sample. A tap made and released between two polls therefore reads once,
 * together with the modifiers held around it. Polls drives a latch with a fake clock that each
 * reading moves forward. Cases cover held combinations, taps, when modifiers join a tap, order of
 * taps, auto-repeat, stale presses, out-of-range codes, presses a program window answered through
 * handled, and taps that wait a reading while a program window has the focus.
 */
#include "platform/keyboard/KeyLatch.h"

#include <gtest/gtest.h>

using tl::KeyLatch;
using namespace std::chrono_literals;

namespace {

// Codes must stay inside the latch's range; -1, 256 and 999 are ignored, as a later test shows.
constexpr int Ctrl = 37, Shift = 50, C = 54, U = 30, A = 38;

// Builds a Keys value by setting each listed code.
KeyLatch::Keys keys(std::initializer_list<int> codes) {
  KeyLatch::Keys k;
  for (int c : codes) k.set(c);
  return k;
}

// A latch whose combination keys are the letters used here; Ctrl and Shift are modifiers.
struct Polls {
  KeyLatch latch{keys({C, U, A})};
  // Starts one hour past the clock's zero and only moves forward through next or explicit
  // additions.
  KeyLatch::Clock::time_point t = KeyLatch::Clock::time_point{} + 1h;
  // Advances the clock by after, 200ms by default, then samples with live as the keys down now.
  KeyLatch::Keys next(const KeyLatch::Keys& live, std::chrono::milliseconds after = 200ms) {
    t += after;
    return latch.sample(live, t);
  }
};

}  // namespace

TEST(KeyLatch, HeldCombinationReadsAtEveryPoll) {
  Polls p;
  p.next({});
  p.latch.press(Ctrl), p.latch.press(Shift), p.latch.press(U);
  // A combination still down reads from the live keys at each poll, not only once.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.next(keys({Ctrl, Shift, U})), keys({Ctrl, Shift, U})) << i;
  p.latch.release(U), p.latch.release(Shift), p.latch.release(Ctrl);
  EXPECT_EQ(p.next({}), keys({}));
}

TEST(KeyLatch, TapBetweenPollsReadsOnceWithItsModifiers) {
  Polls p;
  p.next({});
  p.latch.press(Ctrl), p.latch.press(C), p.latch.release(C), p.latch.release(Ctrl);
  // The tap is gone by the poll, yet it reads once with Ctrl. The poll after that reads nothing.
  EXPECT_EQ(p.next({}), keys({Ctrl, C}));
  EXPECT_EQ(p.next({}), keys({}));
}

TEST(KeyLatch, ModifierHeldAcrossPollsJoinsTheTap) {
  Polls p;
  p.next({});
  p.latch.press(Ctrl);
  EXPECT_EQ(p.next(keys({Ctrl})), keys({Ctrl}));
  p.latch.press(C), p.latch.release(C);
  // Ctrl comes from the live keys and C from the tap between polls; both read together.
  EXPECT_EQ(p.next(keys({Ctrl})), keys({Ctrl, C}));
}

TEST(KeyLatch, ModifierTappedAloneReadsOnce) {
  Polls p;
  p.next({});
  p.latch.press(Shift), p.latch.release(Shift);
  EXPECT_EQ(p.next({}), keys({Shift}));
  EXPECT_EQ(p.next({}), keys({}));
}

TEST(KeyLatch, FirstTapWinsAndALaterModifierDoesNotJoinIt) {
  Polls p;
  p.next({});
  p.latch.press(A), p.latch.release(A);
  p.latch.press(Ctrl), p.latch.press(C), p.latch.release(C), p.latch.release(Ctrl);
  // Only the first tap, A, is reported at this poll, without the Ctrl held for the later C.
  EXPECT_EQ(p.next({}), keys({A}));
}

TEST(KeyLatch, ModifierLetGoFirstStillJoinsTheTap) {
  Polls p;
  p.next({});
  p.latch.press(Ctrl), p.latch.press(C), p.latch.release(Ctrl);
  // Ctrl was released before the poll but joins C. At the following poll only the still-held C
  // reads.
  EXPECT_EQ(p.next(keys({C})), keys({Ctrl, C}));
  EXPECT_EQ(p.next(keys({C})), keys({C}));
}

TEST(KeyLatch, TapIsReadBeforeAKeyPressedAfterIt) {
  Polls p;
  p.next({});
  p.latch.press(C), p.latch.release(C), p.latch.press(Shift), p.latch.press(U);
  // The finished tap of C reads first. The Shift+U still held reads only at the next poll.
  EXPECT_EQ(p.next(keys({Shift, U})), keys({C}));
  EXPECT_EQ(p.next(keys({Shift, U})), keys({Shift, U}));
}

TEST(KeyLatch, RepeatsOfAHeldKeyAreNoNewPress) {
  Polls p;
  // U is down before the first poll, so the repeated presses while it stays down and its release
  // add no new press.
  p.latch.press(U);
  p.next(keys({U}));
  p.latch.press(U), p.latch.press(U);  // auto-repeat while held, then released
  p.latch.release(U);
  EXPECT_EQ(p.next({}), keys({}));
}

TEST(KeyLatch, PressesLongBeforeThePollAreDropped) {
  Polls p;
  p.latch.press(Ctrl), p.latch.press(C), p.latch.release(C), p.latch.release(Ctrl);
  // Three gaps: no earlier poll and a 10s gap both drop the tap, and a 500ms gap keeps it.
  EXPECT_EQ(p.next({}), keys({})) << "no earlier poll";
  p.latch.press(Ctrl), p.latch.press(C), p.latch.release(C), p.latch.release(Ctrl);
  EXPECT_EQ(p.next({}, 10s), keys({})) << "the monitor was off for a while";
  p.latch.press(Ctrl), p.latch.press(C), p.latch.release(C), p.latch.release(Ctrl);
  EXPECT_EQ(p.next({}, 500ms), keys({Ctrl, C}));
}

TEST(KeyLatch, OutOfRangeKeycodesAreIgnored) {
  Polls p;
  p.next({});
  // Out-of-range codes are ignored without error, and leave the next reading empty.
  p.latch.press(-1), p.latch.press(256), p.latch.release(999);
  EXPECT_EQ(p.next({}), keys({}));
}

// A press that a window of the program answered (a menu shortcut) is not read again, in whichever
// order the window's answer and the raw key events come, nor while its key stays down.
TEST(KeyLatch, PressHandledByAWindowIsNotReadAgain) {
  // The four cases cross whether handled comes before or after the raw events with whether U is
  // still down at the poll.
  struct Case {
    const char* what;
    bool handledBeforeEvents;
    bool stillHeld;
  };
  for (const Case& c : {Case{"answer first, tap", true, false}, Case{"events first, tap", false, false},
                        Case{"answer first, held", true, true}, Case{"events first, held", false, true}}) {
    Polls p;
    p.next({});
    // handled names the U press by the same time, 1000, that press is given below.
    if (c.handledBeforeEvents) p.latch.handled(U, 1000, p.t);
    p.latch.press(Ctrl, 990), p.latch.press(U, 1000);
    if (!c.stillHeld) p.latch.release(U), p.latch.release(Ctrl);
    if (!c.handledBeforeEvents) p.latch.handled(U, 1000, p.t);
    const KeyLatch::Keys live = c.stillHeld ? keys({Ctrl, U}) : keys({});
    const KeyLatch::Keys modifiers = c.stillHeld ? keys({Ctrl}) : keys({});
    // Both readings hold at most the modifiers. U is left out even while live reports it down.
    EXPECT_EQ(p.next(live, 200ms), modifiers) << c.what;
    EXPECT_EQ(p.next(live, 200ms), modifiers) << c.what;
    if (c.stillHeld) p.latch.release(U), p.latch.release(Ctrl);
    // A later press of the same key, seen by no window, reads as usual.
    p.latch.press(Ctrl, 3000), p.latch.press(U, 3010), p.latch.release(U), p.latch.release(Ctrl);
    EXPECT_EQ(p.next({}), keys({Ctrl, U})) << c.what;
  }
}

// While a window of the program has the focus, a tap that has not reached it yet waits one
// reading; a tap that reached it unanswered, or one made in another program, reads at once.
TEST(KeyLatch, TapOnItsWayToAWindowWaitsOneReading) {
  {
    Polls p;
    p.next({});
    p.latch.press(Ctrl, 100), p.latch.press(U, 110), p.latch.release(U), p.latch.release(Ctrl);
    // A third argument of true means a program window has the focus. The tap is held back for one
    // reading and then reads in full.
    EXPECT_EQ(p.latch.sample({}, p.t += 200ms, true), keys({})) << "not delivered yet";
    EXPECT_EQ(p.latch.sample({}, p.t += 200ms, true), keys({Ctrl, U})) << "the window did not answer it";
  }
  {
    Polls p;
    p.next({});
    p.latch.press(Ctrl, 100), p.latch.press(U, 110), p.latch.release(U), p.latch.release(Ctrl);
    EXPECT_EQ(p.latch.sample({}, p.t += 200ms, true), keys({}));
    // An answer arriving between the two readings drops the held-back tap.
    p.latch.handled(U, 110, p.t);
    EXPECT_EQ(p.latch.sample({}, p.t += 200ms, true), keys({})) << "answered meanwhile";
  }
  {
    Polls p;
    p.next({});
    p.latch.press(Ctrl, 100), p.latch.press(U, 110), p.latch.release(U), p.latch.release(Ctrl);
    // delivered marks the press at 110 as having reached the window, so the first reading reports
    // it with no wait.
    p.latch.delivered(110);
    EXPECT_EQ(p.latch.sample({}, p.t += 200ms, true), keys({Ctrl, U})) << "delivered, not answered";
  }
  {
    Polls p;
    p.next({});
    p.latch.press(Ctrl, 100), p.latch.press(U, 110), p.latch.release(U), p.latch.release(Ctrl);
    // With false no window of the program has the focus, so there is no wait.
    EXPECT_EQ(p.latch.sample({}, p.t += 200ms, false), keys({Ctrl, U})) << "another program has the focus";
  }
}
