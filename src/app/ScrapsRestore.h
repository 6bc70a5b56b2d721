// The scraps restore of a launch without documents: the clipboards saved at the last quit come
// back as new clipboard windows.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/files/FolderItem.h"

namespace tl { class Window; }

namespace ScrapsRestore {

// Natural order of names: runs of digits compare by their numbers ("Clipboard 2" before
// "Clipboard 10"), the text between them ignoring letter case.
bool naturalLess(const QString& a, const QString& b);

// The order the scraps come back in: the names holding a number in natural order, then every
// other name in name order.
QStringList restoreOrder(QStringList names);

// Imports every visible item of the folder in restore order. An item is deleted only when it was
// read as a saved clipboard and its window is open afterwards; every other item stays, and one
// line on standard error names it and says why.
//
// The restore never writes over a clipboard it has not captured: before each scrap, a clipboard
// another program made meanwhile (or is still handing over) is captured first, as its own window.
// The user's own clipboard, the newest of those or else the one captured at launch (every window
// opened before the restore), is spared by the clipboard limit meanwhile. When every scrap
// is back (at once, or later from the event loop when something had to be waited for), `done`
// gets that window, or null when there is none.
void run(const tl::FolderItem& folder, std::function<void(tl::Window* users)> done);

}  // namespace ScrapsRestore
