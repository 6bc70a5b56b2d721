#include "windows/infowindow.h"

#include <QKeyEvent>
#include <QTextEdit>

#include "platform/styled/FontNumbers.h"
#include "platform/ui/TextArea.h"
#include "windows/MonitorPause.h"

namespace {

infowindow* g_info = nullptr;

tl::Window::Layout infoLayout() {
  tl::Window::Layout l;
  l.title = QStringLiteral("Untitled");
  l.width = 200;
  l.height = 300;
  l.contentSize = true;
  l.closeBox = true;
  l.resizable = true;
  l.visible = true;
  l.staggered = false;
  return l;
}

bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt: case Qt::Key_AltGr:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_Super_L: case Qt::Key_Super_R:
    case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}

}  // namespace

infowindow* infowindow::instance() {
  if (!g_info) {
    g_info = new infowindow;
    g_info->Show();
  }
  return g_info;
}

bool infowindow::exists() { return g_info != nullptr; }

infowindow::infowindow() : tl::Window(infoLayout()) {
  using namespace tl;
  infofield_ = new TextArea(this, 0, 0, 200, 300, LockLeft | LockTop | LockRight | LockBottom);
  QFont f = infofield_->edit()->font();
  f.setFamily(fontFamilyForNumber(fontNumberForFamily(QStringLiteral("Monaco"))));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(12);  // the classic screen's points
  infofield_->edit()->setFont(f);
  infofield_->setBorder(true);
  infofield_->setReadOnly(true);
  infofield_->setAcceptTabs(false);
  infofield_->setText(QStringLiteral("Info for Clipboard 1\r\rType    Size"));
  infofield_->onMouseDown = [this](int x, int y) { return infofield_MouseDown(x, y); };
  // Key presses reach the window whichever part has the focus; modifier keys alone are no key press.
  infofield_->edit()->installEventFilter(this);
  widget()->installEventFilter(this);
  timer1_.Action = [this] { Timer1_Action(); };
  timer1_.setPeriod(5000);
  timer1_.setMode(2);
  open();
}

infowindow::~infowindow() {
  if (g_info == this) g_info = nullptr;
}

bool infowindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !isClosed()) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (!isModifierKey(ke->key())) {
      if (watched == infofield_->edit()) infofield_KeyDown(ke->text());
      else Close();
      return true;
    }
  }
  return tl::Window::eventFilter(watched, event);
}

void infowindow::Event_Open() { MonitorPause::pause(); }

void infowindow::Timer1_Action() { Close(); }

bool infowindow::infofield_KeyDown(const QString&) {
  Close();
  return false;
}

bool infowindow::infofield_MouseDown(int, int) {
  Close();
  return true;  // the closed window's text takes no click
}

// Every key press closes the window through the filter above, which, unlike this event, can
// tell a modifier key alone (no key press) from keys without text (arrows, function keys).
bool infowindow::Event_KeyDown(const QString&) { return false; }

bool infowindow::Event_MouseDown(int, int) {
  Close();
  return false;
}

void infowindow::Event_Close() {
  timer1_.setMode(0);
  if (g_info == this) g_info = nullptr;
  MonitorPause::captureOnce();
}
