// The get-info window, the find dialog and the about window in process.
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "platform/picture/Picture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TextArea.h"
#include "windows/AboutWindow.h"
#include "windows/FindWindow.h"
#include "windows/infowindow.h"

using namespace support;

namespace {

// sendEvent delivers synchronously, so the window has handled the key when this returns. The text
// stays empty for keys that produce none.
void key(QWidget* target, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(target, &e);
}

// A left-button press at (5, 5) in the target, with the matching global position.
void press(QWidget* target) {
  const QPointF p(5, 5);
  QMouseEvent e(QEvent::MouseButtonPress, p, target->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &e);
}

void enter(QWidget* target) {
  QEnterEvent e(QPointF(2, 2), QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)));
  QCoreApplication::sendEvent(target, &e);
}

void leave(QWidget* target) {
  QEvent e(QEvent::Leave);
  QCoreApplication::sendEvent(target, &e);
}

// The addresses handed to the desktop, in order. With no xdg-open on the path they go to Qt's
// desktop services, whose handlers record them here.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // PATH is saved, then pointed at a fresh empty directory for the recorder's lifetime. emptyDir_
  // is built before this body runs, so its path is ready here.
  UrlRecorder() : path_(qgetenv("PATH")) {
    qputenv("PATH", QFile::encodeName(emptyDir_.path()));
    // Qt calls the slot named here by its name, which is why open is a public slot, the class has
    // Q_OBJECT and the moc file is included at the end.
    QDesktopServices::setUrlHandler("https", this, "open");
    QDesktopServices::setUrlHandler("mailto", this, "open");
  }
  ~UrlRecorder() override {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("mailto");
    // PATH is restored in the body, before emptyDir_ is destroyed.
    qputenv("PATH", path_);
  }
  QStringList opened;
 public slots:
  void open(const QUrl& url) { opened << url.toString(); }

 private:
  QByteArray path_;
  QTemporaryDir emptyDir_;
};

class AuxWindowsTest : public ::testing::Test {
 protected:
  // The monitor timer starts each test in mode 1, so a window setting it to 0, and a close setting
  // it back, can both be seen.
  void SetUp() override { monitorTimer()->setMode(1); }
  // Closes whatever window a test left open and flushes deferred deletes, so the next test's
  // instance() builds a new window.
  void TearDown() override {
    if (infowindow::exists()) infowindow::instance()->Close();
    if (FindWindow::exists()) FindWindow::instance()->Close();
    if (AboutWindow::exists()) AboutWindow::instance()->Close();
    flushDeletes();
    monitorTimer()->setMode(0);
  }
};

}  // namespace

TEST_F(AuxWindowsTest, InfoWindowPausesTheMonitorAndClosesWithACapturePassAtAKeyPress) {
  infowindow* w = infowindow::instance();
  EXPECT_EQ(infowindow::instance(), w);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->Title(), "Untitled");
  EXPECT_EQ(w->infofield()->Text(), "Info for Clipboard 1\r\rType    Size");
  EXPECT_TRUE(w->infofield()->ReadOnly());
  // While it is open, the info window runs its own timer in mode 2 with period 5000, and the
  // monitor timer sits at 0.
  EXPECT_EQ(w->Timer1()->Mode(), 2);
  EXPECT_EQ(w->Timer1()->Period(), 5000);
  EXPECT_EQ(monitorTimer()->Mode(), 0);

  key(w->infofield()->edit(), Qt::Key_Shift, QString(), Qt::ShiftModifier);
  EXPECT_TRUE(infowindow::exists()) << "a modifier alone is no key press";
  key(w->infofield()->edit(), Qt::Key_Left, QString());
  EXPECT_FALSE(infowindow::exists()) << "any other key closes it, also one without text";
  EXPECT_EQ(monitorTimer()->Mode(), 1) << "the close ran a capture pass";
}

TEST_F(AuxWindowsTest, InfoWindowClosesAtAMouseDownInTheTextOrAtItsTimer) {
  infowindow* w = infowindow::instance();
  press(w->infofield()->edit()->viewport());
  EXPECT_FALSE(infowindow::exists());
  // flushDeletes makes the closed window go away, so instance() below opens a new one.
  flushDeletes();

  w = infowindow::instance();
  EXPECT_EQ(monitorTimer()->Mode(), 0);
  w->infofield()->setText("replaced");
  // The timer action closes the window even after its text was replaced, and the close puts the
  // monitor back to 1.
  w->Timer1_Action();
  EXPECT_FALSE(infowindow::exists());
  EXPECT_EQ(monitorTimer()->Mode(), 1);
}

TEST_F(AuxWindowsTest, FindDialogStoresTheFieldOnFindAndNothingOnTheCloseBox) {
  App* app = App::instance();
  app->FindString = "abc";
  app->FindCounter = 5;
  FindWindow* w = FindWindow::instance();
  EXPECT_EQ(w->Title(), "Find");
  EXPECT_EQ(w->findfield()->Text(), "abc");
  EXPECT_EQ(w->widget()->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(monitorTimer()->Mode(), 1) << "the find dialog leaves the monitor alone";
  w->findfield()->setText("  with blanks ");
  QCloseEvent close;
  QCoreApplication::sendEvent(w->widget(), &close);  // the close box
  // The close box closes without storing, so FindString and FindCounter keep their earlier values.
  EXPECT_FALSE(FindWindow::exists());
  EXPECT_EQ(app->FindString, "abc");
  EXPECT_EQ(app->FindCounter, 5);
  flushDeletes();

  w = FindWindow::instance();
  w->findfield()->setText("  with blanks ");
  key(w->findfield()->widget(), Qt::Key_Return, "\r");
  EXPECT_FALSE(FindWindow::exists()) << "Return presses Find";
  // Find stores the field as it stands, blanks included, and resets FindCounter to 0. The next
  // opening shows the stored string.
  EXPECT_EQ(app->FindString, "  with blanks ");
  EXPECT_EQ(app->FindCounter, 0);
  flushDeletes();

  w = FindWindow::instance();
  EXPECT_EQ(w->findfield()->Text(), "  with blanks ");
  w->findfield()->setText("");
  w->FindButton_Action();
  EXPECT_EQ(app->FindString, "");
  EXPECT_EQ(monitorTimer()->Mode(), 1);
}

TEST_F(AuxWindowsTest, FindDialogSelectAllOnlyWithText) {
  FindWindow* w = FindWindow::instance();
  tl::MenuItem* item = EditSelectAll();
  w->findfield()->setText("");
  // The enabled state is only recomputed by Event_EnableMenuItems, so each check follows a call to
  // it.
  w->Event_EnableMenuItems();
  EXPECT_FALSE(item->Enabled());
  w->findfield()->setText("needle");
  w->Event_EnableMenuItems();
  EXPECT_TRUE(item->Enabled());
  w->EditSelectAll_Action();
  EXPECT_EQ(static_cast<QLineEdit*>(w->findfield()->widget())->selectedText(), "needle");
}

TEST_F(AuxWindowsTest, AboutWindowShowsItsTextsAndOpensTheLinkUnderThePointer) {
  UrlRecorder urls;
  AboutWindow* w = AboutWindow::instance();
  EXPECT_EQ(w->Title(), "About Tamberlocke");
  EXPECT_EQ(monitorTimer()->Mode(), 0);
  EXPECT_EQ(w->StaticText1()->Text(), "Tamberlocke");
  EXPECT_EQ(w->StaticText8()->Text(), "Clipboard Enhancement software");
  EXPECT_EQ(w->StaticText9()->Text(), "1.2.3");
  EXPECT_TRUE(w->StaticText9()->label()->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(w->StaticText7()->Text(), "All rights reserved.");
  EXPECT_EQ(w->webtext()->Text(), "<https://tamberlocke.example.org/>");
  EXPECT_EQ(w->mailtext()->Text(), "<mailto:hello@tamberlocke.example.org>");
  EXPECT_EQ(w->Timer1()->Period(), 2500);

  press(w->StaticText1()->widget());
  EXPECT_TRUE(urls.opened.isEmpty()) << "no link under the pointer";
  // Entering the web text sets webflag and underlines it, and leaving clears both. A press opens a
  // link only while its flag is set.
  enter(w->webtext()->widget());
  EXPECT_TRUE(w->webflag);
  EXPECT_TRUE(w->webtext()->label()->font().underline());
  press(w->webtext()->widget());
  EXPECT_EQ(urls.opened, QStringList{"https://tamberlocke.example.org/"});
  EXPECT_TRUE(AboutWindow::exists()) << "a click does not close the window";
  leave(w->webtext()->widget());
  EXPECT_FALSE(w->webflag);
  EXPECT_FALSE(w->webtext()->label()->font().underline());

  // Both flags set: the web link first, then the mail link.
  urls.opened.clear();
  w->webflag = true;
  w->mailflag = true;
  w->Event_MouseDown(0, 0);
  EXPECT_EQ(urls.opened, QStringList({"https://tamberlocke.example.org/", "mailto:hello@tamberlocke.example.org"}));

  EXPECT_EQ(AboutWindow::instance(), w) << "the open window is reused";
  // The timer action closes the about window, and the close sets the monitor back to 1.
  w->Timer1_Action();
  EXPECT_FALSE(AboutWindow::exists());
  EXPECT_EQ(monitorTimer()->Mode(), 1) << "the close ran a capture pass";
}

TEST(BrindleLogoFile, TheShippedLogoIsAPictureOfTheLogoAreasSize) {
  const QString source = QString::fromUtf8(__FILE__);
  // The path cuts __FILE__ at its last /tests/, so it needs a source path written with forward
  // slashes that contains that directory.
  const QString path = source.left(source.lastIndexOf("/tests/")) + "/resources/brindlelogo.pict";
  const tl::Picture logo = tl::openAsPicture(path);
  ASSERT_FALSE(logo.isNull()) << path.toStdString();
  EXPECT_EQ(logo.Width(), 148);
  EXPECT_EQ(logo.Height(), 144);
  // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared.
  EXPECT_EQ(logo.image().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "a white background, drawn transparent";
}

#include "aux_windows_test.moc"
