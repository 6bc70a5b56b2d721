// The shared settings and run-time flags of the program.
#pragma once
#include <QString>
#include <cstdint>

namespace Module1 {

// Settings, loaded at start-up by Library2::prefread and saved by Library2::prefsave. The flags
// count as on only when they equal 1; cliplimit 0 means no limit.
extern int32_t hotkeyflag;
extern QString hotkeytext;
extern int32_t GlobalTextFlag;
extern int32_t saveclips;
extern int32_t onlyfrontflag;
extern int32_t toggleflag;
extern int32_t cliplimit;

// Run-time state.
extern bool quitflag;
extern bool changeflag;
// The change token of the last restore's own write (0: it wrote nothing); the pass after a
// restore takes this one token as known, never a later change.
extern uint32_t restoredHandle;
extern QString oldwindowtitle;

}  // namespace Module1
