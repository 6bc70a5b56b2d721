/*
 * Shows a single preferences window that edits Module1's settings. Construction builds the
 * controls, then copies each Module1 flag into its control. Each check box writes its flag back as
 * soon as it changes. The clip limit is taken from the text field only when the Close button is
 * pressed, which then calls Library2::prefsave. While the window is open the console's Timer1 is
 * in mode 0, and closing puts it back in mode 1; g_window holds the window between instance() and
 * closing.
 */
#include "prefs/PreferencesWindow.h"

#include <QFont>
#include <QWidget>

#include "app/MenuBar1.h"
#include "app/Module1.h"
#include "capture/Console.h"
#include "platform/files/IOError.h"
#include "platform/strings/Strings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MoreControls.h"
#include "prefs/Library2.h"
#include "prefs/LimitField.h"

namespace {

// Null until instance() first runs, and again after the window closes or is destroyed. The next
// instance() call then builds a fresh window from the current settings.
PreferencesWindow* g_window = nullptr;

tl::Window::Layout preferencesLayout() {
  tl::Window::Layout l;
  l.title = QStringLiteral("Preferences");
  l.width = 327;
  l.height = 239;
  l.contentSize = true;
  l.closeBox = true;
  l.resizable = true;
  l.visible = true;
  l.staggered = false;
  return l;
}

// A flag counts only when it equals exactly 1; 0, 2 or -1 all leave the box unchecked.
bool isSet(int32_t flag) { return flag == 1; }

// The layout's text sizes are screen points of 1/72 inch; one of them is one pixel.
void setTextSize(tl::Control* c, int pixels) {
  // Copies the widget's font and changes only its pixel size, keeping family and style.
  QFont f = c->widget()->font();
  f.setPixelSize(pixels);
  c->widget()->setFont(f);
}

void setHelpTag(tl::Control* c, const QString& text) { c->widget()->setToolTip(text); }

// Buttons and check boxes are reached with Tab but keep a click from taking the focus away from
// the limit field.
void keepFocusOnClick(tl::Control* c) { c->widget()->setFocusPolicy(Qt::TabFocus); }

}  // namespace

PreferencesWindow* PreferencesWindow::instance() {
  // Created and opened only on the first call; later calls return the same window without reading
  // Module1 again.
  if (!g_window) {
    g_window = new PreferencesWindow;
    g_window->open();
  }
  return g_window;
}

bool PreferencesWindow::exists() { return g_window != nullptr; }

PreferencesWindow::PreferencesWindow() : tl::Window(preferencesLayout()) {
  // CreateControls must run first, because the open handlers and the focus loop dereference the
  // control pointers it fills.
  CreateControls();
  runOpenHandlers();
  AddMenuHandlers();
  // All seven buttons and check boxes.
  for (tl::Control* c : std::initializer_list<tl::Control*>{pushButton1_, checkBoxGlobalText_, hotkeybox_, togglebox_,
                                                            setbutton_, saveclipboardbox_, checkBoxFrontOnly_})
    keepFocusOnClick(c);
  // The one text field takes the typing.
  limitfield_->setFocus();
}

PreferencesWindow::~PreferencesWindow() {
  // Compared with this so that destroying a window that is no longer the current one leaves
  // g_window alone.
  if (g_window == this) g_window = nullptr;
}

void PreferencesWindow::CreateControls() {
  using namespace tl;
  pushButton1_ = new PushButton(this, QStringLiteral("Close"), 131, 199, 60, 20, LockLeft | LockTop);
  // Event_KeyDown also sends Return, Enter and Escape to this button's action.
  pushButton1_->setDefault(true);
  setTextSize(pushButton1_, 12);
  pushButton1_->setHelpTag(QStringLiteral("Click this button to close this window and save your settings."));
  pushButton1_->onAction = [this] { PushButton1_Action(); };

  checkBoxGlobalText_ =
      new CheckBox(this, QStringLiteral("Make Text Commands Global"), 20, 107, 210, 20, LockLeft | LockTop);
  setTextSize(checkBoxGlobalText_, 12);
  setHelpTag(checkBoxGlobalText_,
             QStringLiteral("Check this box to make the Text processing menu commands global.  This option is "
                            "not available if Create Clipboards only when in front is checked."));
  checkBoxGlobalText_->onAction = [this] { CheckBoxGlobalText_Action(); };

  hotkeybox_ = new CheckBox(this, QStringLiteral("Use Hot Key"), 20, 16, 96, 20, LockLeft | LockTop);
  setTextSize(hotkeybox_, 12);
  setHelpTag(hotkeybox_, QStringLiteral("Check this option to have Tamberlocke move to the front when a hot key "
                                        "combination is pressed."));
  hotkeybox_->onAction = [this] { hotkeybox_Action(); };

  togglebox_ = new CheckBox(this, QStringLiteral("Keep Hidden in Background"), 20, 47, 195, 20, LockLeft | LockTop);
  setTextSize(togglebox_, 12);
  setHelpTag(togglebox_, QStringLiteral("Check this option to keep Tamberlocke hidden when it is in the "
                                        "background.  This may help keep its windows from getting in the way."));
  togglebox_->onAction = [this] { togglebox_Action(); };

  setbutton_ = new PushButton(this, QStringLiteral("Set"), 267, 14, 40, 20, LockLeft | LockTop);
  // Starts disabled; hotkeybox_Open or hotkeybox_Action enables it while the hot key flag is set.
  setbutton_->setEnabled(false);
  setTextSize(setbutton_, 12);
  setbutton_->setHelpTag(QStringLiteral("Click this button to set a hot key combination to automatically bring "
                                        "Tamberlocke forward."));
  setbutton_->onAction = [this] { setbutton_Action(); };

  hotkeytextfield_ = new Label(this, 115, 18, 134, 18, LockLeft | LockTop);
  // The placeholder text is replaced by Module1::hotkeytext in hotkeytextfield_Open.
  hotkeytextfield_->setText(QStringLiteral("Label:"));
  hotkeytextfield_->setAlignment(Qt::AlignCenter);
  setTextSize(hotkeytextfield_, 9);

  settimer_.setPeriod(200);
  // Starts in mode 0, the same mode Event_Close sets to end the capture.
  settimer_.setMode(0);
  settimer_.Action = [this] { settimer_Action(); };

  limitfield_ = new EditField(this, 139, 134, 29, 22, LockLeft | LockTop);
  setTextSize(limitfield_, 12);
  setHelpTag(limitfield_, QStringLiteral("Set the maximum number of clipboards you want available in Tamberlocke.  "
                                         "A setting of zero (0) allows unlimited clipboards."));
  // The handler returns true for keys that LimitField::passesKey refuses.
  limitfield_->onKeyDown = [this](const QString& key) { return limitfield_KeyDown(key); };

  staticText1_ = new Label(this, 20, 137, 107, 16, LockLeft | LockTop);
  staticText1_->setText(QStringLiteral("Clipboard Limit:"));
  staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextSize(staticText1_, 12);

  saveclipboardbox_ =
      new CheckBox(this, QStringLiteral("Save clipboards on quit"), 20, 167, 180, 20, LockLeft | LockTop);
  setTextSize(saveclipboardbox_, 12);
  setHelpTag(saveclipboardbox_,
             QStringLiteral("Check this box to automatically save all open clipboards when quitting Tamberlocke."));
  saveclipboardbox_->onAction = [this] { Saveclipboardbox_Action(); };

  checkBoxFrontOnly_ = new CheckBox(this, QStringLiteral("Create Clipboards only when in front"), 20, 76, 272, 20,
                                    LockLeft | LockTop);
  setHelpTag(checkBoxFrontOnly_,
             QStringLiteral("Check this box to to create clipboards only when Tamberlocke is the frontmost "
                            "application.  This will create less windows, but it will not capture all "
                            "clipboards.  Checking this option disables Global Text Commands."));
  checkBoxFrontOnly_->onAction = [this] { CheckBoxFrontOnly_Action(); };
}

// In creation order; checking a box from code runs its action as a click does.
void PreferencesWindow::runOpenHandlers() {
  // Front-only is applied last. Checking it runs CheckBoxFrontOnly_Action, which unchecks and
  // disables the global text box even if CheckBoxGlobalText_Open had checked it. Boxes whose flags
  // are not set keep their unchecked start, so their actions do not run.
  CheckBoxGlobalText_Open();
  hotkeybox_Open();
  togglebox_Open();
  hotkeytextfield_Open();
  limitfield_Open();
  Saveclipboardbox_Open();
  CheckBoxFrontOnly_Open();
}

void PreferencesWindow::AddMenuHandlers() {
  // The handler's result comes from EditSelectAll_Action, which returns false.
  AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return EditSelectAll_Action(); });
}

// --- open handlers ----------------------------------------------------------------------------

void PreferencesWindow::CheckBoxGlobalText_Open() {
  // Checking the box runs CheckBoxGlobalText_Action, which writes 1 back to the same flag.
  if (isSet(Module1::GlobalTextFlag)) checkBoxGlobalText_->setValue(true);
}

void PreferencesWindow::hotkeybox_Open() {
  if (isSet(Module1::hotkeyflag)) {
    // setValue(true) also runs hotkeybox_Action, so enabling the Set button here repeats what that
    // action does.
    hotkeybox_->setValue(true);
    setbutton_->setEnabled(true);
  }
}

void PreferencesWindow::togglebox_Open() {
  if (isSet(Module1::toggleflag)) togglebox_->setValue(true);
}

void PreferencesWindow::hotkeytextfield_Open() { hotkeytextfield_->setText(Module1::hotkeytext); }

// The limit is shown as its number; only PushButton1_Action reads the field back.
void PreferencesWindow::limitfield_Open() { limitfield_->setText(tl::Str(Module1::cliplimit)); }

void PreferencesWindow::Saveclipboardbox_Open() {
  if (isSet(Module1::saveclips)) saveclipboardbox_->setValue(true);
}

void PreferencesWindow::CheckBoxFrontOnly_Open() {
  if (isSet(Module1::onlyfrontflag)) checkBoxFrontOnly_->setValue(true);
}

// --- check boxes: each writes its setting at once ---------------------------------------------

void PreferencesWindow::CheckBoxGlobalText_Action() {
  // Written at once, so the setting takes effect before the window closes; only saving it to the
  // file waits for the Close button.
  Module1::GlobalTextFlag = checkBoxGlobalText_->Value() ? 1 : 0;
}

void PreferencesWindow::hotkeybox_Action() {
  Module1::hotkeyflag = hotkeybox_->Value() ? 1 : 0;
  // The Set button is enabled exactly while the box is checked.
  setbutton_->setEnabled(isSet(Module1::hotkeyflag));
}

void PreferencesWindow::togglebox_Action() { Module1::toggleflag = togglebox_->Value() ? 1 : 0; }

void PreferencesWindow::Saveclipboardbox_Action() { Module1::saveclips = saveclipboardbox_->Value() ? 1 : 0; }

void PreferencesWindow::CheckBoxFrontOnly_Action() {
  // Front-only and global text exclude each other. Checking front-only clears and locks the global
  // text box, while unchecking it only unlocks the box and leaves it unchecked.
  if (checkBoxFrontOnly_->Value()) {
    Module1::onlyfrontflag = 1;
    checkBoxGlobalText_->setValue(false);
    checkBoxGlobalText_->setEnabled(false);
  } else {
    Module1::onlyfrontflag = 0;
    checkBoxGlobalText_->setEnabled(true);
  }
}

// --- limit field and Select All ----------------------------------------------------------------

bool PreferencesWindow::limitfield_KeyDown(const QString& key) { return !LimitField::passesKey(key); }

void PreferencesWindow::Event_EnableMenuItems() {
  // Select All is offered only while the field holds text. When EditSelectAll() gives null,
  // nothing is changed.
  if (tl::MenuItem* item = EditSelectAll()) item->setEnabled(limitfield_->Text().length() > 0);
}

bool PreferencesWindow::EditSelectAll_Action() {
  limitfield_->SelectAll();
  return false;
}

// --- Close button, keys, open and close --------------------------------------------------------

void PreferencesWindow::PushButton1_Action() {
  // The limit is parsed before saving so that prefsave writes the new value; the check box
  // settings are already in Module1.
  Module1::cliplimit = LimitField::limitFromText(limitfield_->Text());
  try {
    Library2::prefsave();
  } catch (const tl::IOError& e) {
    // The settings stay in effect for this run; only the file is behind.
    tl::MsgBox(QStringLiteral("Your settings could not be saved. They stay in effect until Tamberlocke quits.\n\n") +
               QString::fromStdString(e.what()));
  }
  // Runs after the message too, so the window closes even when saving failed.
  Close();
}

// Return, Enter and Escape press the Close button, which is the default and the cancel button.
bool PreferencesWindow::Event_KeyDown(const QString& key) {
  // Returning true reports these three keys as handled; every other key returns false.
  if (key == QLatin1String("\r") || key == QLatin1String("\x03") || key == QLatin1String("\x1b")) {
    PushButton1_Action();
    return true;
  }
  return false;
}

void PreferencesWindow::Event_Open() {
  // Pauses the monitor: Timer1 goes to mode 0 and is reset for as long as the window is open.
  Console* monitor = Console::instance();
  monitor->Timer1()->setMode(0);
  monitor->Timer1()->Reset();
}

void PreferencesWindow::Event_Close() {
  settimer_.setMode(0);  // the capture ends with the window
  // Cleared here as well as in the destructor, so instance() builds a new window once this one has
  // closed.
  if (g_window == this) g_window = nullptr;
  if (!Console::exists()) return;  // the program is quitting
  Console* monitor = Console::instance();
  // Mode 1 and a reset restart the monitor's timer, undoing Event_Open.
  monitor->Timer1()->setMode(1);
  monitor->Timer1()->Reset();
}
