// Document import: every opened file becomes clipboard content, then a capture pass runs.
#include "app/App.h"
#include "app/DocumentReader.h"
#include "app/WindowsMgr.h"
#include "capture/ClipdataWriter.h"
#include "capture/Console.h"
#include "capture/SavedClipboardHeader.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"

#include <exception>

namespace {

void putOnClipboard(const DocumentReader::Content& content) {
  switch (content.kind) {
    case DocumentReader::Content::Flavours: {
      if (content.flavours.empty()) return;
      writeClipdata(content.flavours);
      return;
    }
    case DocumentReader::Content::Text: {
      tl::Clipboard c;
      c.SetText(content.text);
      c.Close();
      return;
    }
    case DocumentReader::Content::Picture: {
      tl::Clipboard c;
      c.SetPicture(content.picture);
      c.Close();
      return;
    }
  }
}

}  // namespace

void App::Event_OpenDocument(const QString& path) { ImportDocument(tl::FolderItem(path), ImportFrom::Document); }

App::ImportResult App::ImportDocument(const tl::FolderItem& item, ImportFrom from) {
  // A file that cannot be read ends its import here: the clipboard stays as it was and no
  // capture pass runs. A document says why in a message box; the scraps restore reports it.
  ImportResult result;
  QString reason;
  try {
    const bool optionDown = from == ImportFrom::Document && WindowsMgr::OptionKeyIsDown();
    const DocumentReader::Content content = DocumentReader::read(item, optionDown);
    result.savedClipboard = content.branch == DocumentReader::Branch::SavedClipboard;
    // A damaged scrap stays whole in the folder for the next launch rather than come back in part.
    if (from == ImportFrom::Scraps && content.damaged) {
      result.failure = QStringLiteral("it is damaged: it ends in a record that is not whole");
      return result;
    }
    if (from == ImportFrom::Scraps) {  // the scraps restore has waited for a copy on its way already
      putOnClipboard(content);
      Console::instance()->main();
    } else {
      tl::ClipboardService::instance().writeWhenQuiet([content] {
        putOnClipboard(content);
        Console::instance()->main();
      });
    }
    return result;
  } catch (const DocumentReader::NotAFileOrFolder&) {
    result.failure = QStringLiteral("not a file or a folder");
    reason = QStringLiteral("it is not a file or a folder");
  } catch (const tl::IOError& e) {
    result.failure = QString::fromStdString(e.what());
    reason = e.reason();
  } catch (const std::exception& e) {
    result.failure = QString::fromStdString(e.what());
    reason = QStringLiteral("it could not be read");
  } catch (...) {
    result.failure = reason = QStringLiteral("it could not be read");
  }
  if (from == ImportFrom::Document)
    tl::MsgBox(QStringLiteral("\"%1\" cannot be opened: %2.").arg(item.Name(), reason));
  return result;
}

void App::getfile() {
  // A saved clipboard that lost its sidecar is offered too.
  const tl::FolderItem file = tl::OpenFileDialog(QStringLiteral("Saved Clipboard"), &SavedClipboard::looksLikeDocument);
  if (file) OpenDocument(file.AbsolutePath());
}
