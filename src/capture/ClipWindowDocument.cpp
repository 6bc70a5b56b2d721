// Saving a clipboard window as a saved-clipboard document and into the scraps folder.
#include <span>

#include "app/Module1.h"
#include "capture/ClipWindow.h"
#include "capture/SavedClipboard.h"
#include "platform/files/IOError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guarded.h"

namespace {

// The captured flavours, without the empty placeholder at position 0.
std::span<const clipdata> capturedFlavours(const std::vector<clipdata>& list) {
  return list.empty() ? std::span<const clipdata>() : std::span<const clipdata>(list).subspan(1);
}

}  // namespace

bool ClipWindow::SaveDocument() {
  if (!theDocumentFolderItem) {
    theDocumentFolderItem = tl::SaveFileDialog(Title());
    if (!theDocumentFolderItem) return false;
  }
  QString reason;
  try {
    SavedClipboard::writeFile(theDocumentFolderItem, capturedFlavours(localclipdata));
    return true;
  } catch (const tl::IOError& e) {
    reason = e.reason();
  } catch (...) {
    reason = QStringLiteral("it could not be written");
  }
  // A file that could not be written is not this window's document: the next Save asks again.
  const QString name = theDocumentFolderItem.Name();
  theDocumentFolderItem = tl::FolderItem();
  tl::MsgBox(QStringLiteral("\"%1\" could not be saved: %2.").arg(name, reason));
  return false;
}

bool ClipWindow::SaveAsTamberlockeFile_Action() {
  SaveDocument();
  return false;
}

void ClipWindow::saveclipboard() {
  // Runs inside the close event at quit: a failure leaves this window unsaved and quietly goes on.
  if (savedAsScrap_) return;
  tl::guarded([this] {
    const tl::FolderItem folder = SavedClipboard::scrapsFolder();
    if (!folder || !SavedClipboard::prepareScrapsFolder(folder)) return;
    theDocumentFolderItem = SavedClipboard::freeScrapFile(folder, Title());
    SavedClipboard::writeFile(theDocumentFolderItem, capturedFlavours(localclipdata));
    savedAsScrap_ = true;
  });
}

void ClipWindow::saveOpenWindowsAsScraps() {
  Module1::quitflag = true;
  if (Module1::saveclips != 1) return;
  // Front to back, the order in which the quit closes them.
  for (int i = 0; i < tl::WindowList::WindowCount(); ++i) {
    auto* w = dynamic_cast<ClipWindow*>(tl::WindowList::WindowAt(i));
    if (w && !w->isClosed()) w->saveclipboard();
  }
}
