// The preferences window in process: mirroring the settings at open, live check boxes, the Close
// button and the close box, the limit field's key filter, Select All, the monitor's pause and the
// hot-key capture against a recorded keyboard.
#include "../keyboard/FakeKeyboard.h"
#include "app/MenuBar1.h"
#include "capture/Console.h"
#include "capture/keypress.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MoreControls.h"
#include "prefs/PrefFileFormat.h"
#include "prefs/PreferencesItem.h"
#include "prefs/PreferencesWindow.h"
#include "prefs_fixture.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString kFile = "Tamberlocke Preferences";

// A function-local static, so the pointer given to setLive stays valid for every test; SetUp
// resets its keys each time.
FakeKeyboard& keyboard() {
  static FakeKeyboard k;
  return k;
}

// QAbstractButton::click emits the same signals as a mouse click, so the window's own handlers
// run. The cast assumes the control's widget is a button.
void click(tl::Control* c) { static_cast<QAbstractButton*>(c->widget())->click(); }

QLineEdit* lineOf(tl::EditField* f) { return static_cast<QLineEdit*>(f->widget()); }

// Backspace becomes Key_Backspace and any other character uses its upper-case code point as the
// key, matching Qt key codes for letters. sendEvent delivers at once, so the field's text is
// updated when this returns.
void type(tl::EditField* f, const QString& keys) {
  for (const QChar ch : keys) {
    const int key = ch == u'\b' ? int(Qt::Key_Backspace) : ch.toUpper().unicode();
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(f->widget(), &e);
  }
}

class PreferencesWindowTest : public PrefsTest {
 protected:
  // Installs the keyboard for both key state and layout, then sets a known hot key and limit of 9.
  // Starting the monitor timer in mode 1 lets tests see the window pause it to 0 and resume it.
  void SetUp() override {
    PrefsTest::SetUp();
    ensureApplication();
    keyboard() = FakeKeyboard();
    tl::KeyState::setLive(&keyboard());
    tl::KeyLayout::setLive(&keyboard());
    Library2::firstrun();
    Module1::hotkeytext = "cmd opt k";
    Module1::cliplimit = 9;
    monitor()->Timer1()->setMode(1);
  }
  // Flushing DeferredDelete destroys a closed window now, so the next test's instance() builds a
  // new one.
  void TearDown() override {
    if (PreferencesWindow::exists()) PreferencesWindow::instance()->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    monitor()->Timer1()->setMode(0);
    PrefsTest::TearDown();
  }

  static Console* monitor() { return Console::instance(); }

  // The settings the preferences file holds, as name and value pairs.
  QList<std::pair<QByteArray, QByteArray>> saved() const {
    // Fields alternate name and value and are each unscrambled; an odd field at the end has no
    // partner and is dropped.
    const QList<QByteArray> fields = PrefFileFormat::splitFields(read(kFile));
    QList<std::pair<QByteArray, QByteArray>> out;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
      out.append({PrefFileFormat::unscramble(fields[i]), PrefFileFormat::unscramble(fields[i + 1])});
    return out;
  }
};

}  // namespace

TEST_F(PreferencesWindowTest, OpeningMirrorsTheSettingsAndPausesTheMonitor) {
  Module1::hotkeyflag = 1;
  Module1::toggleflag = 2;  // anything but 1 is off
  Module1::saveclips = 1;
  Module1::GlobalTextFlag = 1;
  Module1::onlyfrontflag = 0;
  PreferencesWindow* w = PreferencesWindow::instance();
  // While the window exists, instance() hands back the same object.
  EXPECT_EQ(PreferencesWindow::instance(), w);
  EXPECT_EQ(w->Title(), "Preferences");
  EXPECT_EQ(w->contentWidth(), 327);
  EXPECT_EQ(w->contentHeight(), 239);
  EXPECT_TRUE(w->hotkeybox()->Value());
  EXPECT_TRUE(w->setbutton()->Enabled());
  EXPECT_FALSE(w->togglebox()->Value());
  // Opening does not rewrite a toggle flag of 2 to 0; it only shows the box unchecked.
  EXPECT_EQ(Module1::toggleflag, 2);
  EXPECT_TRUE(w->Saveclipboardbox()->Value());
  EXPECT_TRUE(w->CheckBoxGlobalText()->Value());
  EXPECT_TRUE(w->CheckBoxGlobalText()->Enabled());
  EXPECT_FALSE(w->CheckBoxFrontOnly()->Value());
  EXPECT_EQ(w->hotkeytextfield()->Text(), "cmd opt k");
  EXPECT_EQ(w->limitfield()->Text(), "9");
  // Opening leaves the window's own capture timer off with a 200 period and pauses the monitor's
  // timer.
  EXPECT_EQ(w->settimer()->Mode(), 0);
  EXPECT_EQ(w->settimer()->Period(), 200);
  EXPECT_EQ(monitor()->Timer1()->Mode(), 0);
  EXPECT_EQ(Module1::GlobalTextFlag, 1);
}

TEST_F(PreferencesWindowTest, FrontOnlyAtOpenClearsTheGlobalTextCommands) {
  Module1::hotkeyflag = 0;
  Module1::GlobalTextFlag = 1;
  Module1::onlyfrontflag = 1;
  PreferencesWindow* w = PreferencesWindow::instance();
  // With front-only set at open, the global-text box is cleared and disabled, and GlobalTextFlag
  // is reset to 0 in memory.
  EXPECT_FALSE(w->hotkeybox()->Value());
  EXPECT_FALSE(w->setbutton()->Enabled());
  EXPECT_TRUE(w->CheckBoxFrontOnly()->Value());
  EXPECT_FALSE(w->CheckBoxGlobalText()->Value());
  EXPECT_FALSE(w->CheckBoxGlobalText()->Enabled());
  EXPECT_EQ(Module1::GlobalTextFlag, 0);

  // Unchecked: the global-text box comes back, still unchecked.
  click(w->CheckBoxFrontOnly());
  EXPECT_EQ(Module1::onlyfrontflag, 0);
  EXPECT_TRUE(w->CheckBoxGlobalText()->Enabled());
  EXPECT_FALSE(w->CheckBoxGlobalText()->Value());
  EXPECT_EQ(Module1::GlobalTextFlag, 0);
}

TEST_F(PreferencesWindowTest, CheckBoxesWriteTheirSettingsAtOnce) {
  PreferencesWindow* w = PreferencesWindow::instance();
  const struct { tl::CheckBox* box; int32_t* flag; } boxes[] = {
      {w->hotkeybox(), &Module1::hotkeyflag},       {w->togglebox(), &Module1::toggleflag},
      {w->Saveclipboardbox(), &Module1::saveclips}, {w->CheckBoxGlobalText(), &Module1::GlobalTextFlag},
      {w->CheckBoxFrontOnly(), &Module1::onlyfrontflag},
  };
  // Each box writes its flag at once; clicking twice leaves every flag at 0 again.
  for (const auto& b : boxes) {
    click(b.box);
    EXPECT_EQ(*b.flag, 1);
    click(b.box);
    EXPECT_EQ(*b.flag, 0);
  }
  // The Set button is enabled only while Use Hot Key is checked.
  click(w->hotkeybox());
  EXPECT_TRUE(w->setbutton()->Enabled());
  click(w->hotkeybox());
  EXPECT_FALSE(w->setbutton()->Enabled());

  click(w->CheckBoxGlobalText());
  // Checking front-only clears the global-text flag and disables its box.
  click(w->CheckBoxFrontOnly());
  EXPECT_EQ(Module1::GlobalTextFlag, 0);
  EXPECT_FALSE(w->CheckBoxGlobalText()->Enabled());
  // Check boxes change memory only; the file is written when the window is closed with its button.
  EXPECT_EQ(read(kFile), "");  // nothing saved yet
}

TEST_F(PreferencesWindowTest, CloseButtonAppliesTheLimitSavesAndResumesTheMonitor) {
  PreferencesWindow* w = PreferencesWindow::instance();
  click(w->Saveclipboardbox());
  w->limitfield()->setText("12");
  click(w->PushButton1());
  EXPECT_FALSE(PreferencesWindow::exists());
  EXPECT_EQ(Module1::cliplimit, 12);
  EXPECT_EQ(monitor()->Timer1()->Mode(), 1);
  EXPECT_EQ(monitor()->Timer1()->Period(), 200);
  // The file holds exactly these seven pairs in this order, with the limit field's text applied to
  // ClipLimit before the save.
  const QList<std::pair<QByteArray, QByteArray>> expected = {
      {"HotKeyText", "cmd opt k"}, {"HotKeyFlag", "0"}, {"ToggleFlag", "0"}, {"ClipLimit", "12"},
      {"SaveClips", "1"}, {"GlobalTextFlag", "0"}, {"onlyfrontflag", "0"}};
  EXPECT_EQ(saved(), expected);
}

TEST_F(PreferencesWindowTest, ReturnEnterAndEscapePressTheCloseButton) {
  // Return, Enter and Escape each close the window the same way. The limit and file are reset each
  // pass so every key's save is checked on its own.
  for (const char* key : {"\r", "\x03", "\x1b"}) {
    Module1::cliplimit = 9;
    write(kFile, "");
    PreferencesWindow* w = PreferencesWindow::instance();
    w->limitfield()->setText("4");
    // An unhandled key returns false and leaves the window open.
    EXPECT_FALSE(w->Event_KeyDown("a"));
    EXPECT_TRUE(PreferencesWindow::exists());
    EXPECT_TRUE(w->Event_KeyDown(key));
    EXPECT_FALSE(PreferencesWindow::exists());
    EXPECT_EQ(Module1::cliplimit, 4);
    EXPECT_TRUE(saved().contains(std::pair<QByteArray, QByteArray>("ClipLimit", "4")));
  }
}

TEST_F(PreferencesWindowTest, CloseBoxKeepsTheFlagsInMemoryAndWritesNothing) {
  PreferencesWindow* w = PreferencesWindow::instance();
  click(w->Saveclipboardbox());
  click(w->hotkeybox());
  w->limitfield()->setText("5");
  w->Close();
  EXPECT_FALSE(PreferencesWindow::exists());
  // The close box saves nothing and ignores the limit field's 5. Flags already set by check boxes
  // stay in memory, and the monitor resumes.
  EXPECT_EQ(read(kFile), "");
  EXPECT_EQ(Module1::cliplimit, 9);
  EXPECT_EQ(Module1::saveclips, 1);
  EXPECT_EQ(Module1::hotkeyflag, 1);
  EXPECT_EQ(monitor()->Timer1()->Mode(), 1);

  // A new window mirrors what is in memory.
  PreferencesWindow* again = PreferencesWindow::instance();
  // The first window was closed, so a new object is built and reads its values from memory.
  EXPECT_NE(again, w);
  EXPECT_TRUE(again->Saveclipboardbox()->Value());
  EXPECT_TRUE(again->setbutton()->Enabled());
  EXPECT_EQ(again->limitfield()->Text(), "9");
}

TEST_F(PreferencesWindowTest, LimitFieldTakesOnlyNumbersFromTheKeyboard) {
  PreferencesWindow* w = PreferencesWindow::instance();
  w->limitfield()->setText("");
  // Letters, space and signs are dropped; digits and the dot pass.
  type(w->limitfield(), "a -+1x2.");
  EXPECT_EQ(w->limitfield()->Text(), "12.");
  type(w->limitfield(), "\b");
  EXPECT_EQ(w->limitfield()->Text(), "12");
}

TEST_F(PreferencesWindowTest, SelectAllIsEnabledWhileTheFieldHoldsText) {
  PreferencesWindow* w = PreferencesWindow::instance();
  tl::MenuItem* item = EditSelectAll();
  ASSERT_NE(item, nullptr);
  item->setEnabled(false);
  // Select All is enabled while the limit field holds text and disabled once it is empty.
  w->Event_EnableMenuItems();
  EXPECT_TRUE(item->Enabled());
  EXPECT_TRUE(w->hasMenuHandler("EditSelectAll"));
  // The handler selects the field's whole text.
  w->runMenuHandler("EditSelectAll");
  EXPECT_EQ(lineOf(w->limitfield())->selectedText(), "9");
  w->limitfield()->setText("");
  w->Event_EnableMenuItems();
  EXPECT_FALSE(item->Enabled());
}

TEST_F(PreferencesWindowTest, HotKeyCaptureWaitsForAKeyOtherThanAModifier) {
  Module1::hotkeyflag = 1;
  PreferencesWindow* w = PreferencesWindow::instance();
  click(w->setbutton());
  // Set shows a prompt and starts the capture timer in mode 2.
  EXPECT_EQ(w->hotkeytextfield()->Text(), "Select a hot key");
  EXPECT_EQ(w->settimer()->Mode(), 2);

  // Modifiers alone: every tick installs a new reader in the monitor and goes on.
  keyboard().cmd = keyboard().sht = true;
  // While only modifiers are down, each tick installs a new key reader in the monitor and keeps
  // waiting. The reader's text lists the modifiers with a trailing space.
  w->settimer_Action();
  std::shared_ptr<keypress> first = monitor()->inkey;
  w->settimer_Action();
  EXPECT_NE(monitor()->inkey, first);
  EXPECT_EQ(monitor()->inkey->CharKeyCode, "cmd sht ");
  EXPECT_EQ(w->hotkeytextfield()->Text(), "Select a hot key");
  EXPECT_EQ(Module1::hotkeytext, "cmd opt k");
  EXPECT_EQ(w->settimer()->Mode(), 2);

  // Unchecking Use Hot Key disables Set but does not stop the capture.
  click(w->hotkeybox());
  EXPECT_FALSE(w->setbutton()->Enabled());
  keyboard().down = {49};  // space
  // A non-modifier key ends the capture: the text is shown and stored, and the timer stops.
  w->settimer_Action();
  EXPECT_EQ(w->hotkeytextfield()->Text(), "cmd sht <space>");
  EXPECT_EQ(Module1::hotkeytext, "cmd sht <space>");
  EXPECT_EQ(w->settimer()->Mode(), 0);
  EXPECT_EQ(monitor()->inkey->CharKeyCode, "cmd sht <space>");
}

TEST_F(PreferencesWindowTest, APlainKeyBecomesTheHotKeyAndSetCanCaptureAgain) {
  Module1::hotkeyflag = 1;
  PreferencesWindow* w = PreferencesWindow::instance();
  click(w->setbutton());
  keyboard().down = {40};  // k
  w->settimer_Action();
  // A key with no modifiers is stored with no prefix.
  EXPECT_EQ(Module1::hotkeytext, "k");
  EXPECT_EQ(w->settimer()->Mode(), 0);

  click(w->setbutton());
  EXPECT_EQ(w->hotkeytextfield()->Text(), "Select a hot key");
  keyboard().down = {36};  // return
  keyboard().opt = true;
  // Set can start a second capture; opt plus return gives a modifier prefix and the bracketed key
  // name.
  w->settimer_Action();
  EXPECT_EQ(Module1::hotkeytext, "opt <return>");
}

TEST_F(PreferencesWindowTest, ClosingDuringACaptureKeepsTheHotKey) {
  Module1::hotkeyflag = 1;
  PreferencesWindow* w = PreferencesWindow::instance();
  click(w->setbutton());
  // Closing stops the capture timer and keeps the old hot key. The window object stays valid until
  // TearDown flushes deferred deletes.
  w->Close();
  EXPECT_EQ(w->settimer()->Mode(), 0);  // still there until deleted later
  EXPECT_EQ(Module1::hotkeytext, "cmd opt k");
  EXPECT_EQ(PreferencesWindow::instance()->hotkeytextfield()->Text(), "cmd opt k");
}
