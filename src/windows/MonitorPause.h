// The get-info window, the scratch pad and the about window switch the clipboard monitor off
// while they are open and run a capture pass when they close.
#pragma once

namespace MonitorPause {

void pause();         // the monitor's timer off (mode 0, then reset)
void captureOnce();   // one capture pass, which switches the monitor on again

}  // namespace MonitorPause
