// The clipboard window's menu commands: their bindings, their enabling and the text commands.
#include "app/MenuBar1.h"
#include "capture/ClipWindow.h"
#include "capture/Console.h"
#include "capture/editclass.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/strings/Strings.h"
#include "platform/ui/Window.h"
#include "text/TextCommands.h"

namespace {

// A name with no menu item is ignored.
void enable(const char* name, bool on) {
  if (tl::MenuItem* item = MenuBar1::item(QLatin1String(name))) item->setEnabled(on);
}

// The name must be registered with TextCommands, because the lookup's result is dereferenced.
const TextCommand& command(const char* itemName) { return *TextCommands::byItemName(QLatin1String(itemName)); }

}  // namespace

void ClipWindow::AddMenuHandlers() {
  using Handler = bool (ClipWindow::*)();
  // Menu item names paired with member handlers; each pair becomes one AddMenuHandler call.
  const std::pair<const char*, Handler> bindings[] = {
      {"FileSave", &ClipWindow::FileSave_Action},
      {"FileGetInfo", &ClipWindow::FileGetInfo_Action},
      {"SaveAsTextClipping", &ClipWindow::SaveAsTextClipping_Action},
      {"SaveAsPictureClipping", &ClipWindow::SaveAsPictureClipping_Action},
      {"SaveAsSoundClipping", &ClipWindow::SaveAsSoundClipping_Action},
      {"SaveAsInternetShortcut", &ClipWindow::SaveAsInternetShortcut_Action},
      {"WindowCycleWindows", &ClipWindow::WindowCycleWindows_Action},
      {"EditCopytoScratchPad", &ClipWindow::EditCopytoScratchPad_Action},
      {"EditSelectAll", &ClipWindow::EditSelectAll_Action},
      {"WindowTileClipboards", &ClipWindow::WindowTileClipboards_Action},
      {"WindowStackClipboards", &ClipWindow::WindowStackClipboards_Action},
      {"TextTextOnly", &ClipWindow::TextTextOnly_Action},
      {"TextAlluppercase", &ClipWindow::TextAlluppercase_Action},
      {"TextAlllowercase", &ClipWindow::TextAlllowercase_Action},
      {"TextAsciiOnly", &ClipWindow::TextAsciiOnly_Action},
      {"TextURLEncode", &ClipWindow::TextURLEncode_Action},
      {"TextCapitalizeWords", &ClipWindow::TextCapitalizeWords_Action},
      {"TextURLEncodeAll", &ClipWindow::TextURLEncodeAll_Action},
      {"ClipboardsFind", &ClipWindow::ClipboardsFind_Action},
      {"ClipboardsFindAgain", &ClipWindow::ClipboardsFindAgain_Action},
      {"TextCapitalizeSentences", &ClipWindow::TextCapitalizeSentences_Action},
      {"TextEscapeUnixMetaCharacters", &ClipWindow::TextEscapeUnixMetaCharacters_Action},
      {"WindowHideCmd", &ClipWindow::WindowHideCmd_Action},
      {"TextRemoveAllWhiteSpace", &ClipWindow::TextRemoveAllWhiteSpace_Action},
      {"TextRemoveExcessWhiteSpace", &ClipWindow::TextRemoveExcessWhiteSpace_Action},
      {"TextRemoveLineBreaks", &ClipWindow::TextRemoveLineBreaks_Action},
      {"TextAddLineBreaks", &ClipWindow::TextAddLineBreaks_Action},
      {"TextRemoveInternationalCharacters", &ClipWindow::TextRemoveInternationalCharacters_Action},
  };
  for (const auto& [name, handler] : bindings)
    AddMenuHandler(QLatin1String(name), [this, handler = handler] { return (this->*handler)(); });
}

void ClipWindow::Event_EnableMenuItems() {
  // Copy needs a selection and the other text items need any text. Cut, Paste and Clear stay off
  // because the field is read-only.
  const bool hasText = !textfield_->isEmpty();
  enable("EditCopy", textfield_->SelLength() > 0);
  enable("EditCopytoScratchPad", hasText);
  enable("EditSelectAll", hasText);
  enable("EditCut", false);
  enable("EditPaste", false);
  enable("EditClear", false);
  enable("FileSave", true);
  enable("FileGetInfo", true);
  enable("FileSaveAs", true);
  enable("SaveAsTamberlockeFile", true);
  enable("EditText", hasText);
  for (const TextCommand& c : TextCommands::commands)
    enable(c.itemName, TextCommands::itemEnabledFor(c, hasText, hasText ? typetext_->Text() : QString()));
  // Export items are only switched on: each stays off unless its kind matches.
  const auto kindIs = [this](const char* kind) { return tl::equalsNoCase(clippingtype(), QLatin1String(kind)); };
  // E.g. a clipping type of "url " turns on both the text clipping export and the internet
  // shortcut export.
  if (kindIs("TEXT")) enable("SaveAsTextClipping", true);
  if (kindIs("PICT")) enable("SaveAsPictureClipping", true);
  if (kindIs("snd ")) enable("SaveAsSoundClipping", true);
  if (kindIs("url ")) {
    enable("SaveAsTextClipping", true);
    enable("SaveAsInternetShortcut", true);
  }
  enable("NewClipboard", true);
  // More than two listed windows are needed; with exactly two, cycle, tile, stack and both find
  // items stay off.
  const bool several = tl::WindowList::WindowCount() > 2;
  enable("WindowCycleWindows", several);
  enable("WindowTileClipboards", several);
  enable("WindowStackClipboards", several);
  enable("WindowHideCmd", true);
  enable("ClipboardsFind", several);
  enable("ClipboardsFindAgain", several);
}

bool ClipWindow::FileSave_Action() {
  // The result is dropped: SaveDocument has already shown any failure, and a cancel needs nothing
  // more.
  SaveDocument();
  return false;
}

bool ClipWindow::EditSelectAll_Action() {
  textfield_->SelectAll();
  return false;
}

bool ClipWindow::runTextCommand(const TextCommand& c) {
  // The result of the text as the user sees it now; written once a copy on its way is captured.
  QByteArray text = c.applyUtf8 ? c.applyUtf8(textfield_->TextUtf8()) : c.apply(textfield_->Text()).toUtf8();
  // Drops spare capacity before the bytes are held by the deferred write.
  text.squeeze();
  // Style data is taken from the field only when attachesStyle allows it for the current type
  // label.
  const bool withStyle = TextCommands::attachesStyle(c, typetext_->Text());
  const QByteArray style = withStyle ? textfield_->StyleData() : QByteArray();
  // The lambda holds its own copies of the text and style because it runs later, when the
  // clipboard service finds the clipboard quiet. TEXT is written before styl, and the console's
  // pass runs right after the write.
  tl::ClipboardService::instance().writeWhenQuiet([text, withStyle, style] {
    tl::Clipboard clip;
    clip.AddRawData(text, QStringLiteral("TEXT"));
    if (withStyle) clip.AddRawData(style, QStringLiteral("styl"));
    clip.Close();
    Console::instance()->main();
  });
  return false;
}

// Each text action runs the TextCommands entry registered under its own menu item name.
bool ClipWindow::TextTextOnly_Action() { return runTextCommand(command("TextTextOnly")); }
bool ClipWindow::TextAsciiOnly_Action() { return runTextCommand(command("TextAsciiOnly")); }
bool ClipWindow::TextRemoveInternationalCharacters_Action() {
  return runTextCommand(command("TextRemoveInternationalCharacters"));
}
bool ClipWindow::TextRemoveExcessWhiteSpace_Action() { return runTextCommand(command("TextRemoveExcessWhiteSpace")); }
bool ClipWindow::TextRemoveAllWhiteSpace_Action() { return runTextCommand(command("TextRemoveAllWhiteSpace")); }
bool ClipWindow::TextRemoveLineBreaks_Action() { return runTextCommand(command("TextRemoveLineBreaks")); }
bool ClipWindow::TextAddLineBreaks_Action() { return runTextCommand(command("TextAddLineBreaks")); }
bool ClipWindow::TextAlluppercase_Action() { return runTextCommand(command("TextAlluppercase")); }
bool ClipWindow::TextAlllowercase_Action() { return runTextCommand(command("TextAlllowercase")); }
bool ClipWindow::TextCapitalizeWords_Action() { return runTextCommand(command("TextCapitalizeWords")); }
bool ClipWindow::TextCapitalizeSentences_Action() { return runTextCommand(command("TextCapitalizeSentences")); }
bool ClipWindow::TextURLEncode_Action() { return runTextCommand(command("TextURLEncode")); }
bool ClipWindow::TextURLEncodeAll_Action() { return runTextCommand(command("TextURLEncodeAll")); }
bool ClipWindow::TextEscapeUnixMetaCharacters_Action() {
  return runTextCommand(command("TextEscapeUnixMetaCharacters"));
}
