// Puts a clipboard window's flavours back on the system clipboard, but never over another
// program's clipboard that has not been captured yet.
#pragma once

class ClipWindow;
namespace tl { class Window; }

namespace ClipboardRestore {

// Writes the window's flavours once no other program's clipboard is on its way (at once when none
// is, else within a few seconds, the GUI running on meanwhile). What arrives first is captured as
// its own window; the window then comes forward again and restores from its own activation. A
// later request replaces one still waiting; a write of ours made meanwhile cancels it.
void restore(ClipWindow* window);

// Shows the window, whose activation restores its clipboard, for the program's own sake (the
// user's clipboard after the scraps came back): a clipboard captured while that restore waits is
// newer and stays in front, on the clipboard.
void bringForward(tl::Window* window);

}  // namespace ClipboardRestore
