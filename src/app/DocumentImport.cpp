// Document import: every opened file becomes clipboard content, then a capture pass runs.
#include "app/App.h"
#include "app/DocumentReader.h"
#include "app/WindowsMgr.h"
#include "capture/Console.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/files/FolderItem.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guarded.h"

namespace {

void putOnClipboard(const DocumentReader::Content& content) {
  switch (content.kind) {
    case DocumentReader::Content::Flavours: {
      if (content.flavours.empty()) return;
      // One write of the whole list: each record added by itself would rewrite the clipboard again.
      std::vector<tl::ClipFlavour> flavours;
      flavours.reserve(content.flavours.size());
      for (const clipdata& f : content.flavours) flavours.push_back({f.name, f.data});
      tl::Clipboard c;
      c.AddRawData(std::move(flavours));
      c.Close();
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

void App::Event_OpenDocument(const QString& path) { ImportDocument(tl::FolderItem(path), true); }

void App::ImportDocument(const tl::FolderItem& item, bool optionGivesPath) {
  // A file that cannot be read ends its import here: the clipboard stays as it was and no
  // capture pass runs.
  tl::guarded([&] {
    const bool optionDown = optionGivesPath && WindowsMgr::OptionKeyIsDown();
    putOnClipboard(DocumentReader::read(item, optionDown));
    Console::instance()->main();
  });
}

void App::getfile() {
  const tl::FolderItem file = tl::OpenFileDialog(QStringLiteral("Saved Clipboard"));
  if (file) OpenDocument(file.AbsolutePath());
}
