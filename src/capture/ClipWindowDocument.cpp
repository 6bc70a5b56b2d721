#include "capture/ClipWindow.h"

// Saving as a document and into the scraps folder.
void ClipWindow::saveclipboard() {}
void ClipWindow::SaveDocument(const tl::FolderItem&) {}
