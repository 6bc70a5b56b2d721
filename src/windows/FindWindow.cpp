/*
 * Runs the single find dialog, kept in g_find: instance() creates and shows it, and Event_Close
 * and the destructor clear the pointer. The constructor makes the dialog application-modal, fills
 * the field from App::FindString, makes Find the default button, registers the Select All handler
 * and focuses the field. Find, whether clicked or reached through Return in Event_KeyDown, writes
 * the field's text back to App and closes.
 */
#include "windows/FindWindow.h"

#include <QLineEdit>
#include <QWidget>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MoreControls.h"
#include "windows/WindowFonts.h"

namespace {

FindWindow* g_find = nullptr;

tl::Window::Layout findLayout() {
  tl::Window::Layout l;
  l.title = QStringLiteral("Find");
  l.width = 301;
  l.height = 95;
  l.contentSize = true;
  l.closeBox = true;
  l.resizable = true;
  l.visible = true;
  l.staggered = false;
  return l;
}

}  // namespace

FindWindow* FindWindow::instance() {
  if (!g_find) {
    g_find = new FindWindow;
    g_find->Show();
  }
  return g_find;
}

bool FindWindow::exists() { return g_find != nullptr; }

FindWindow::FindWindow() : tl::Window(findLayout()) {
  // Modality has to be set before the window is first shown.
  widget()->setWindowModality(Qt::ApplicationModal);
  findfield_ = new tl::EditField(this, 13, 13, 274, 22, 0);
  WindowFonts::setFont(findfield_->widget(), QStringLiteral("System"), 12);
  findfield_Open();
  findButton_ = new tl::PushButton(this, QStringLiteral("Find"), 113, 55, 69, 20, 0);
  WindowFonts::setFont(findButton_->widget(), QStringLiteral("System"), 12);
  findButton_->setDefault(true);
  findButton_->onAction = [this] { FindButton_Action(); };
  AddMenuHandlers();
  findfield_->setFocus();
  open();
}

FindWindow::~FindWindow() {
  if (g_find == this) g_find = nullptr;
}

void FindWindow::findfield_Open() { findfield_->setText(App::instance()->FindString); }

void FindWindow::FindButton_Action() {
  App* app = App::instance();
  app->FindCounter = 0;
  app->FindString = findfield_->Text();
  Close();
}

void FindWindow::AddMenuHandlers() {
  AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return EditSelectAll_Action(); });
}

void FindWindow::Event_EnableMenuItems() {
  // Select All is offered only while the field holds text.
  if (tl::MenuItem* item = EditSelectAll()) item->setEnabled(!findfield_->Text().isEmpty());
}

bool FindWindow::EditSelectAll_Action() {
  auto* line = static_cast<QLineEdit*>(findfield_->widget());
  // Selects from 0 to the text's full length; false leaves the menu event unhandled.
  line->setSelection(0, static_cast<int>(findfield_->Text().size()));
  return false;
}

// Return and Enter press the default button, wherever the focus is in the dialog.
bool FindWindow::Event_KeyDown(const QString& key) {
  // Any other key returns false so it reaches the field as typing. Once the dialog is closed, no
  // key runs the Find action a second time.
  if (isClosed() || (key != QLatin1String("\r") && key != QLatin1String("\n") && key != QLatin1String("\x03")))
    return false;
  FindButton_Action();
  return true;
}

// Lets the next instance() build a fresh dialog even before this one is destroyed.
void FindWindow::Event_Close() {
  if (g_find == this) g_find = nullptr;
}
