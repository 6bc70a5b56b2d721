/*
 * A clipboard window captures the current clipboard when it opens. getclipdata copies each
 * available flavour into localclipdata, and Event_Open shows the text or picture with a type label
 * and adds a find index entry titled after the window number. Activation runs the console's pass,
 * puts the window's flavours back on the clipboard when its title differs from
 * Module1::oldwindowtitle, and restarts the console timer. Closing drops the window's find entries
 * and saves the window when quitting with saving on. The picture is kept twice: origpic as
 * decoded, and scratchpicture fitted to the canvas and painted.
 */
#include "capture/ClipWindow.h"

#include <QPainter>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Module1.h"
#include "app/WindowsMgr.h"
#include "capture/ClipboardRestore.h"
#include "capture/Console.h"
#include "capture/editclass.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/clipboard/TextFlavours.h"
#include "platform/picture/Pict.h"
#include "platform/picture/PictureFit.h"
#include "platform/strings/Strings.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Screen.h"

namespace {

tl::Window::Layout clipLayout() {
  tl::Window::Layout l;
  l.title = QStringLiteral("Untitled");
  l.width = 320;
  l.height = 160;
  l.closeBox = true;
  l.resizable = true;
  l.visible = true;
  l.staggered = true;
  // Every clipboard window shares the application's one menu bar.
  l.menuBar = MenuBar1::instance();
  return l;
}

const QChar kSeparator(0xFF);

}  // namespace

ClipWindow::ClipWindow() : tl::Window(clipLayout()) {
  using namespace tl;
  // Sets up the placeholder before any capture, so localclipdataUbound is 0, not -1, for a fresh
  // window.
  localclipdata.resize(1);
  // The window's 320 x 160 take in its menu bar and frame: the controls span the content below.
  placard1_ = new Placard(this, 0, 0, contentWidth(), 16, LockLeft | LockTop | LockRight);
  placard1_->setEnabled(false);
  // Over the placard rather than in it: the disabled placard would disable it and swallow its clicks.
  typetext_ = new Label(this, 0, 0, contentWidth(), 16, LockLeft | LockTop | LockRight);
  typetext_->setText(QStringLiteral("Unknown type"));
  typetext_->setAlignment(Qt::AlignCenter);
  typetext_->setFont(QString(), 12);
  // Hidden until Event_Open finds text on the clipboard. It is read-only, which is why the edit
  // items that would change it stay disabled.
  textfield_ = new editclass(this, 0, 17, 80, 22, LockLeft | LockTop | LockRight | LockBottom);
  textfield_->setVisible(false);
  textfield_->setReadOnly(true);
  textfield_->setBorder(false);
  textfield_->setFont(QStringLiteral("Geneva"), 12);
  textfield_->setAcceptTabs(false);
  pictcanvas_ = new Canvas(this, 0, 67, 100, 41, LockLeft | LockTop);
  pictcanvas_->setVisible(false);
  pictcanvas_->onPaint = [this](QPainter& g) { pictcanvas_Paint(g); };
  staticText1_ = new Label(this, 139, 15, 60, 16, 0);
  staticText1_->setText(QStringLiteral("This clipboard contains no text, picture, or movie."));
  staticText1_->setAlignment(Qt::AlignCenter);
  staticText1_->setFont(QStringLiteral("Geneva"), 9);
  playbutton_ = new PushButton(this, QStringLiteral("Play Sound"), 111, 72, 100, 20, 0);
  playbutton_->setVisible(false);
  playbutton_->setHelpTag(QStringLiteral("Click this button to play the sound on the clipboard."));
  playbutton_->onAction = [this] { playbutton_Action(); };
  // attachPointerHandlers needs the controls made above, and open runs only once every control and
  // handler exists.
  AddMenuHandlers();
  AddMenuHandler(QStringLiteral("SaveAsTamberlockeFile"), [this] { return SaveAsTamberlockeFile_Action(); });
  attachPointerHandlers();
  open();
}

void ClipWindow::getclipdata() {
  // Back to the placeholder alone, so a second capture does not append to the first.
  localclipdata.resize(1);
  tl::ClipboardMBS c;
  // i runs from 0 to count - 1; with no flavours the loop does not run and only the placeholder
  // stays.
  for (int i = 0; i <= c.ScrapFlavorCount() - 1; ++i) {
    const QString t = c.ScrapFlavorType(i);
    if (c.DataAvailable(t)) localclipdata.push_back(clipdata{t, c.GetData(t)});
  }
  c.Close();
}

void ClipWindow::Event_Open() {
  App* app = App::instance();
  staticText1_->setBounds(0, 64, contentWidth(), 16);
  // E.g. mWndID 3 gives "Clipboard 3". Event_Activate restores flavours only when the window's
  // Title differs from the oldwindowtitle recorded here.
  const QString title = QStringLiteral("Clipboard ") + QString::number(app->mWndID);
  Module1::oldwindowtitle = title;
  FindEntry entry(title);
  getclipdata();
  tl::ClipboardMBS c;
  if (c.TextAvailable()) {
    textfield_->setBounds(0, 17, contentWidth(), contentHeight() - 30);  // 13 px free below it
    textfield_->setVisible(true);
    if (c.UnicodeTextAvailable()) {
      const QByteArray utf8 = c.GetData("TEXT");
      // Mostly the same text: then the field shares the captured UTF-8 bytes instead of keeping a decoded copy.
      if (tl::cliptext::utf16MatchesUtf8(c.GetData("utxt"), utf8))
        textfield_->SetUtf8TextAndStyle(utf8, c.GetData("styl"));
      else
        textfield_->SetTextAndStyle(c.GetUnicodeText(), c.GetData("styl"));
    } else {
      textfield_->SetUtf8TextAndStyle(c.GetData("TEXT"), c.GetData("styl"));
    }
    staticText1_->setVisible(false);
    entry.appendText(c.GetData("TEXT"));
  }
  if (c.PictAvailable()) {
    pictcanvas_->setPosition(0, 17);
    // A picture larger than the screen is kept at the screen's size: a window never shows more.
    origpic = tl::BuildPictureWithPicHandleDataMBS(c.GetData("PICT"), tl::mainScreenSize());
    staticText1_->setVisible(false);
    pictcanvas_->setSize(contentWidth(), contentHeight() - 17);  // the content below the menu bar
    pictcanvas_->setVisible(true);
    // An undecodable picture ends the open event here: no label and no find index entry.
    if (origpic.isNull()) return;
    applyPictureFit();
  }
  // With both text and a picture, the picture is kept and the text field is hidden.
  if (textfield_->Visible() && pictcanvas_->Visible()) textfield_->setVisible(false);
  QString list;
  // Each available type is followed by two spaces, in flavour order; e.g. styl then TEXT gives
  // "styl  TEXT  ". The whole list must match a known one case-insensitively, so any extra flavour
  // leaves the raw list as the label.
  for (int i = 0; i <= c.ScrapFlavorCount() - 1; ++i) {
    const QString t = c.ScrapFlavorType(i);
    if (c.DataAvailable(t)) list += t + QStringLiteral("  ");
  }
  c.Close();
  QString label = list;
  if (list.isEmpty()) label = QStringLiteral("Unknown Data Type");
  else if (tl::equalsNoCase(list, QStringLiteral("styl  TEXT  "))) label = QStringLiteral("Styled Text");
  else if (tl::equalsNoCase(list, QStringLiteral("PICT  "))) label = QStringLiteral("Picture");
  else if (tl::equalsNoCase(list, QStringLiteral("snd   "))) label = QStringLiteral("Sound");
  typetext_->setText(label);
  // A sound shows only the play button.
  if (label == QLatin1String("Sound")) {
    staticText1_->setVisible(false);
    textfield_->setVisible(false);
    playbutton_->setVisible(true);
  }
  typetext_->Refresh();
  entry.appendLabel(label);
  app->FindIndex.push_back(std::move(entry));
}

void ClipWindow::applyPictureFit() {
  if (origpic.isNull()) return;
  // scratchpicture is origpic fitted to the canvas's current size; pictcanvas_Paint draws it from
  // the top-left corner.
  scratchpicture = tl::fitPictureInto(origpic, pictcanvas_->Width(), pictcanvas_->Height());
  pictcanvas_->Refresh();
}

void ClipWindow::pictcanvas_Paint(QPainter& g) {
  if (!scratchpicture.isNull()) g.drawImage(0, 0, scratchpicture.image());
}

bool ClipWindow::CheckforBogusClipboard() {
  QString signature;
  qint64 total = 0;
  // The signature is each flavour's name and byte size, then the total; e.g. TEXT of 5 bytes and
  // styl of 20 give "TEXT5styl20" followed by "25". The result is also true for the unknown type
  // label and for a total of zero, which covers no flavours at all.
  for (int i = 1; i <= localclipdataUbound(); ++i) {
    signature += localclipdata[i].name + QString::number(localclipdata[i].data.size());
    total += localclipdata[i].data.size();
  }
  signature += QString::number(total);
  return tl::equalsNoCase(signature, QStringLiteral("utxt0TEXT0ut1622")) ||
         tl::equalsNoCase(signature, QStringLiteral("utxt0ut1622")) ||
         tl::equalsNoCase(typetext_->Text(), QStringLiteral("Unknown Data Type")) || total <= 0;
}

void ClipWindow::Event_Activate() {
  {
    // A clipboard this pass captures comes up without the desktop's focus: the window being
    // activated comes back over it when it restores (the window manager would report its focus late).
    tl::QuietShows quiet;
    tl::guarded([] { Console::instance()->main(); });
  }
  try {
    // The console timer is stopped while the restore runs. It is then restarted with a period of
    // 200 when the hot key or global text flag is 1, else 500.
    tl::Timer* t = Console::instance()->Timer1();
    t->Reset();
    t->setMode(0);
    if (!tl::equalsNoCase(Title(), Module1::oldwindowtitle)) {
      Module1::changeflag = true;
      // changeflag is set and restoredHandle cleared before the restore. oldwindowtitle takes this
      // title afterwards, so activating the same window again does not restore a second time.
      Module1::restoredHandle = 0;
      tl::guarded([this] { restoreclipdata(); });
      Module1::oldwindowtitle = Title();
    }
    t->setPeriod(Module1::hotkeyflag == 1 || Module1::GlobalTextFlag == 1 ? 200 : 500);
    t->setMode(1);
  } catch (...) {
    // A failure in the activation's own steps closes the window.
    Close();
  }
}

void ClipWindow::restoreclipdata() {
  // With only the placeholder there is nothing to put back.
  if (localclipdataUbound() < 1) return;
  ClipboardRestore::restore(this);
}

void ClipWindow::Event_Close() {
  App* app = App::instance();
  FindIndexList& index = app->FindIndex;
  // Backwards from the end, so erasing does not shift entries still to visit; position 0 is never
  // checked or removed.
  const int ubound = static_cast<int>(index.size()) - 1;
  if (ubound >= 1) {
    for (int i = ubound; i >= 1; --i)
      if (tl::equalsNoCase(index[i].titlePart(), Title())) index.erase(index.begin() + i);
  }
  // Saved only while quitting with the save clips setting at 1.
  if (Module1::quitflag && Module1::saveclips == 1) saveclipboard();
  app->CloseThisWindow(this);
}

bool ClipWindow::Event_KeyDown(const QString&) {
  Console::instance()->Timer1()->setMode(1);
  return false;
}

bool ClipWindow::Event_MouseDown(int, int) {
  CarbonDeclares::BringAllWindowsToFront();
  if (isContextualClick()) showContextualMenu();
  return false;
}
