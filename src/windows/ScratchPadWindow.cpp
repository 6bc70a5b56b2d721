#include "windows/ScratchPadWindow.h"

#include <QTextCharFormat>
#include <QTextEdit>

#include "app/MenuBar1.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/styled/FontNumbers.h"
#include "platform/styled/Styl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MoreControls.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextSelection.h"
#include "windows/MonitorPause.h"
#include "windows/WindowFonts.h"

namespace {

ScratchPadWindow* g_pad = nullptr;

tl::Window::Layout padLayout() {
  tl::Window::Layout l;
  l.title = QStringLiteral("ScratchPad");
  l.width = 375;
  l.height = 301;
  l.contentSize = true;
  l.closeBox = true;
  l.resizable = false;
  l.visible = true;
  l.staggered = false;
  return l;
}

tl::BevelButton* bevel(tl::Window* w, const QString& caption, int left) {
  auto* b = new tl::BevelButton(w, caption, left, 8, 60, 22, 0);
  WindowFonts::setFont(b->widget(), QStringLiteral("System"), 9);
  b->widget()->setFocusPolicy(Qt::NoFocus);  // the text keeps the focus and its selection
  return b;
}

// Qt lays out a very long word (a run without any blank, such as encoded data) in time that
// grows with the square of its length; such a text is wrapped anywhere instead of at words.
bool hasLongUnbrokenRun(const QString& text) {
  constexpr int kLongest = 4096;
  int run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongest) return true;
  }
  return false;
}

}  // namespace

ScratchPadWindow* ScratchPadWindow::instance() {
  if (!g_pad) {
    g_pad = new ScratchPadWindow;
    g_pad->Show();
  }
  return g_pad;
}

bool ScratchPadWindow::exists() { return g_pad != nullptr; }

ScratchPadWindow::ScratchPadWindow() : tl::Window(padLayout()) {
  CreateControls();
  AddMenuHandlers();
  open();
}

ScratchPadWindow::~ScratchPadWindow() {
  if (g_pad == this) g_pad = nullptr;
}

void ScratchPadWindow::CreateControls() {
  using namespace tl;
  editField1_ = new TextArea(this, 5, 43, 365, 255, 0);
  editField1_->setShowsWholeText(true);
  editField1_->setFont(fontFamilyForNumber(fontNumberForFamily(QStringLiteral("Geneva"))), 12);
  editField1_->setBorder(true);
  editField1_->setAcceptTabs(false);
  editField1_->setReadOnly(false);
  QObject::connect(editField1_->edit(), &QTextEdit::selectionChanged, [this] { EditField1_SelChange(); });
  QObject::connect(editField1_->edit(), &QTextEdit::cursorPositionChanged, [this] { EditField1_SelChange(); });

  separator1_ = new Separator(this, 5, 34, 365, 4, 0);

  buttonClose_ = new PushButton(this, QStringLiteral("Close"), 295, 8, 70, 20, 0);
  WindowFonts::setFont(buttonClose_->widget(), QStringLiteral("System"), 12);
  buttonClose_->onAction = [this] { ButtonClose_Action(); };

  fontButton_ = bevel(this, QStringLiteral("Font"), 10);
  FontButton_Open();
  fontButton_->onAction = [this] { FontButton_Action(); };
  sizebutton_ = bevel(this, QStringLiteral("Size"), 82);
  Sizebutton_Open();
  sizebutton_->onAction = [this] { Sizebutton_Action(); };
  styleButton_ = bevel(this, QStringLiteral("Style"), 153);
  StyleButton_Open();
  styleButton_->onAction = [this] { StyleButton_Action(); };
  colorButton_ = bevel(this, QStringLiteral("Color"), 224);
  ColorButton_Open();
  colorButton_->onAction = [this] { ColorButton_Action(); };

  timer2_.Action = [this] { Timer2_Action(); };
  timer2_.setPeriod(5);
  timer2_.setMode(1);

  editField1_->widget()->setFocus();
}

tl::TextSelection ScratchPadWindow::selection() const { return tl::TextSelection(editField1_); }

void ScratchPadWindow::AddMenuHandlers() {
  AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return EditSelectAll_Action(); });
}

void ScratchPadWindow::init() {
  tl::ClipboardMBS reader;
  IAmStyled = reader.DataAvailable(QStringLiteral("styl"));
  const QString text = reader.UnicodeTextAvailable() ? reader.GetUnicodeText() : reader.GetText();
  // Nothing of the earlier content's formatting carries over to the new text.
  editField1_->edit()->setCurrentCharFormat(QTextCharFormat());
  editField1_->edit()->setWordWrapMode(hasLongUnbrokenRun(text) ? QTextOption::WrapAnywhere
                                                                  : QTextOption::WrapAtWordBoundaryOrAnywhere);
  if (IAmStyled)
    editField1_->SetTextAndStyle(text, reader.GetData(QStringLiteral("styl")));
  else
    editField1_->setText(text);
  reader.Close();
  timer2_.setMode(2);
}

void ScratchPadWindow::Event_Open() { MonitorPause::pause(); }

void ScratchPadWindow::writeClipboard(bool withStyle, bool afterCopyOnItsWay) {
  const QString text = editField1_->Text();
  QByteArray style;
  if (withStyle) {
    // A text loaded without style data has none of its own yet: its style is the area's.
    style = editField1_->StyleData();
    if (style.isEmpty()) style = tl::stylFromDocument(*editField1_->edit()->document());
  }
  auto write = [text, withStyle, style] {
    tl::Clipboard c;
    c.SetText(text);
    if (withStyle) c.AddRawData(style, QStringLiteral("styl"));
    c.Close();
  };
  if (afterCopyOnItsWay) tl::ClipboardService::instance().writeWhenQuiet(write);
  else write();
}

void ScratchPadWindow::Event_Deactivate() {
  // The close writes the text itself; a deactivation caused by the close's own capture pass
  // (its new clipboard window comes to the front) must not write it again.
  if (closing_) return;
  // Another program taking over may copy at once: as of the last change seen, that copy stays.
  if (!editField1_->isEmpty()) writeClipboard(true, false);
}

void ScratchPadWindow::Event_Close() {
  closing_ = true;
  timer2_.setMode(0);
  if (g_pad == this) g_pad = nullptr;
  // The user's close comes after a copy still on its way: that copy is captured first.
  if (!editField1_->isEmpty()) writeClipboard(IAmStyled, true);
  MonitorPause::captureOnce();
}

void ScratchPadWindow::ButtonClose_Action() { Close(); }

void ScratchPadWindow::Event_EnableMenuItems() {
  if (tl::MenuItem* item = EditSelectAll()) item->setEnabled(!editField1_->isEmpty());
}

bool ScratchPadWindow::EditSelectAll_Action() {
  tl::TextSelection sel = selection();
  sel.setSelStart(0);
  sel.setSelLength(static_cast<int>(editField1_->Text().size()));
  return false;
}
