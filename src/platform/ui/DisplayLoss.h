// Loss of the X display: the connection to the X server broke because the server died or the
// session ended. Qt and Xlib would end the process on the spot; instead the program gets to save
// what it keeps in files first.
#pragma once
#include <functional>

namespace tl {

// From now on a broken X connection, seen by Qt or by Xlib on any thread, runs save once on the
// GUI thread and then ends the process with status 1. save must need nothing of the display.
void onDisplayLost(std::function<void()> save);

}  // namespace tl
