/*
 * Builds the about window once and keeps it in g_about: instance() creates and shows it on demand,
 * and both the destructor and Event_Close clear the pointer. Every label and the logo canvas pass
 * their mouse-downs to Event_MouseDown. An event filter on the two link labels turns pointer enter
 * and leave into underlining and the webflag/mailflag pair, so a mouse-down opens whichever link
 * is flagged. Opening pauses the clipboard monitor, a timer closes the window, and closing stops
 * that timer and runs one capture pass.
 */
#include "windows/AboutWindow.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include "app/App.h"
#include "platform/picture/Picture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "windows/MonitorPause.h"
#include "windows/WindowFonts.h"

const QString AboutWindow::kWebLink = QStringLiteral("<https://tamberlocke.example.org/>");
const QString AboutWindow::kMailLink = QStringLiteral("<mailto:hello@tamberlocke.example.org>");

namespace {

// Cleared on close as well as on destruction, so exists() is false from the close on and the next
// instance() builds a new window.
AboutWindow* g_about = nullptr;

tl::Window::Layout aboutLayout() {
  tl::Window::Layout l;
  l.title = QStringLiteral("About Tamberlocke");
  l.width = 250;
  l.height = 326;
  l.contentSize = true;
  l.closeBox = true;
  l.resizable = false;
  l.visible = true;
  l.staggered = false;
  return l;
}

constexpr QRgb kLinkColour = 0xFF1822CD;
constexpr QRgb kPlaceColour = 0xFF003F7F;

// Changes only the underline, on a copy of the label's current font, so the family and pixel size
// that label() set stay as they are.
void setUnderline(tl::Label* l, bool on) {
  QFont f = l->label()->font();
  f.setUnderline(on);
  l->label()->setFont(f);
}

}  // namespace

AboutWindow* AboutWindow::instance() {
  if (!g_about) {
    g_about = new AboutWindow;
    g_about->Show();
  }
  return g_about;
}

bool AboutWindow::exists() { return g_about != nullptr; }

tl::Label* AboutWindow::label(int left, int top, int width, int height, int locks, const QString& text, int size,
                              Qt::Alignment align, QRgb colour) {
  auto* l = new tl::Label(this, left, top, width, height, locks);
  WindowFonts::setFont(l->widget(), QStringLiteral("System"), size);
  // Plain text keeps the angle brackets of the link strings from being read as markup, so they
  // show literally.
  l->label()->setTextFormat(Qt::PlainText);
  l->setText(text);
  l->setAlignment(align | Qt::AlignVCenter);
  QPalette p = l->widget()->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgb(colour));
  l->widget()->setPalette(p);
  // Labels take no click of their own: it is the window's mouse-down.
  l->onMouseDown = [this](int x, int y) {
    Event_MouseDown(x, y);
    return true;
  };
  return l;
}

AboutWindow::AboutWindow() : tl::Window(aboutLayout()) {
  using namespace tl;
  staticText1_ = label(15, 167, 209, 20, 0, QStringLiteral("Tamberlocke"), 12, Qt::AlignLeft);
  staticText2_ = label(15, 212, 58, 12, 0, QStringLiteral("HomePage:"), 9, Qt::AlignRight);
  staticText5_ = label(15, 229, 58, 12, 0, QStringLiteral("Email:"), 9, Qt::AlignRight);
  webtext_ = label(79, 212, 155, 12, 0, kWebLink, 9, Qt::AlignLeft, kLinkColour);
  mailtext_ = label(79, 229, 155, 12, 0, kMailLink, 9, Qt::AlignLeft, kLinkColour);
  webtext_->widget()->installEventFilter(this);
  mailtext_->widget()->installEventFilter(this);
  staticText6_ = label(15, 246, 219, 12, LockRight, QStringLiteral("Copyright Tamberlocke Software."), 9,
                       Qt::AlignLeft);
  staticText7_ = label(15, 263, 209, 12, 0, QStringLiteral("All rights reserved."), 9, Qt::AlignLeft);

  logoCanvas_ = new Canvas(this, 55, 13, 148, 144, 0);
  // Without a logo picture backdrop_ stays null and the canvas paints nothing, though it still
  // forwards clicks.
  if (const tl::Picture* logo = BrindleLogo()) backdrop_ = logo->drawnImage();
  logoCanvas_->onPaint = [this](QPainter& g) {
    if (!backdrop_.isNull()) g.drawImage(0, 0, backdrop_);
  };
  logoCanvas_->onMouseDown = [this](int x, int y) {
    Event_MouseDown(x, y);
    return true;
  };

  staticText8_ = label(15, 187, 209, 20, 0, QStringLiteral("Clipboard Enhancement software"), 12, Qt::AlignLeft);
  staticText9_ = label(202, 294, 32, 12, LockBottom, QStringLiteral("1.2.3"), 9, Qt::AlignHCenter);
  staticText11_ = label(75, 288, 110, 20, LockBottom, QStringLiteral("Made in Oslo"), 14, Qt::AlignLeft,
                        kPlaceColour);

  // Event_Close sets the mode to 0, which stops the timer, so it cannot fire Close a second time
  // after a manual close.
  timer1_.Action = [this] { Timer1_Action(); };
  timer1_.setPeriod(2500);
  timer1_.setMode(2);
  open();
}

AboutWindow::~AboutWindow() {
  if (g_about == this) g_about = nullptr;
}

// Only Enter and Leave on the two link widgets are acted on. Every event still goes on to the base
// filter, so nothing is swallowed here.
bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool enter = event->type() == QEvent::Enter, leave = event->type() == QEvent::Leave;
  if (enter || leave) {
    if (watched == webtext_->widget()) enter ? webtext_MouseEnter() : webtext_MouseExit();
    else if (watched == mailtext_->widget()) enter ? mailtext_MouseEnter() : mailtext_MouseExit();
  }
  return tl::Window::eventFilter(watched, event);
}

void AboutWindow::webtext_MouseEnter() {
  setUnderline(webtext_, true);
  webflag = true;
}

void AboutWindow::webtext_MouseExit() {
  setUnderline(webtext_, false);
  webflag = false;
}

void AboutWindow::mailtext_MouseEnter() {
  setUnderline(mailtext_, true);
  mailflag = true;
}

void AboutWindow::mailtext_MouseExit() {
  setUnderline(mailtext_, false);
  mailflag = false;
}

// Opens the flagged link with the label's current text as the URL; with the pointer over neither
// link a click does nothing. The false result is ignored by the label and canvas handlers, which
// report the click as handled themselves.
bool AboutWindow::Event_MouseDown(int, int) {
  if (webflag) tl::ShowURL(webtext_->Text());
  if (mailflag) tl::ShowURL(mailtext_->Text());
  return false;
}

void AboutWindow::Event_Open() { MonitorPause::pause(); }

void AboutWindow::Timer1_Action() { Close(); }

// The capture pass switches back on the monitor that Event_Open paused.
void AboutWindow::Event_Close() {
  timer1_.setMode(0);
  if (g_about == this) g_about = nullptr;
  MonitorPause::captureOnce();
}
