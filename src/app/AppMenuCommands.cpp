// The application-wide menu commands and their enabling rules.
#include <QDateTime>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkInterface>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Module1.h"
#include "app/WindowsMgr.h"
#include "capture/Console.h"
#include "prefs/PreferencesWindow.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/files/FolderItem.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "windows/AboutWindow.h"
#include "windows/ScratchPadWindow.h"

namespace {

const QString kWebsite = QStringLiteral("https://tamberlocke.example.org/");

// Sets the clipboard's text and runs a capture pass before the writer is closed, once a copy on
// its way is captured.
void putTextAndCapture(const QString& text) {
  // The text is captured by value because the closure may run after the caller has returned, once
  // the clipboard is quiet.
  tl::ClipboardService::instance().writeWhenQuiet([text] {
    tl::Clipboard c;
    c.SetText(text);
    Console::instance()->main();
    c.Close();
  });
}

// This returns the first non-loopback IPv4 address in the order QNetworkInterface lists them, and
// IPv6 addresses are skipped. A machine with only a loopback interface gets 127.0.0.1.
QString localIPAddress() {
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
  return QStringLiteral("127.0.0.1");
}

}  // namespace

void App::AddMenuHandlers() {
  // bind wraps a member-function pointer in a closure that captures this, so App must outlive the
  // registered handlers. Every handler bound here returns false.
  auto bind = [this](const char* name, bool (App::*handler)()) {
    AddMenuHandler(QLatin1String(name), [this, handler] { return (this->*handler)(); });
  };
  // FileNew has a handler that does nothing.
  AddMenuHandler(QStringLiteral("FileNew"), [] { return false; });
  bind("FileClose", &App::FileClose_Action);
  bind("AppleAbout", &App::AppleAbout_Action);
  bind("AppleVisit", &App::AppleVisit_Action);
  bind("FileCloseAll", &App::FileCloseAll_Action);
  bind("FileOpen", &App::FileOpen_Action);
  bind("EditPreferences", &App::EditPreferences_Action);
  bind("FileGetPath", &App::FileGetPath_Action);
  bind("NewClipboard", &App::NewClipboard_Action);
  bind("NewDate", &App::NewDate_Action);
  bind("NewTime", &App::NewTime_Action);
  bind("FileQuit", &App::FileQuit_Action);
  bind("NewIPAddress", &App::NewIPAddress_Action);
  bind("EditNewScratchPad", &App::EditNewScratchPad_Action);
  bind("ClipboardsShowAllClipboards", &App::ClipboardsShowAllClipboards_Action);
  bind("HelpTamberlockeUsersManual", &App::HelpTamberlockeUsersManual_Action);
}

void App::Event_EnableMenuItems() {
  tl::Window* front = WindowsMgr::FrontWindow();
  AppleAbout()->setEnabled(true);
  FileNew()->setEnabled(true);
  // Close and Close All need a front window. Show All Clipboards needs at least one item past
  // firstWindowPosition: with a count of 5 and a position of 4, there is exactly one window.
  FileClose()->setEnabled(front != nullptr);
  AppleVisit()->setEnabled(true);
  FileCloseAll()->setEnabled(front != nullptr);
  FileOpen()->setEnabled(true);
  ClipboardsShowAllClipboards()->setEnabled(MenuBar1::windowMenu()->Count() > MenuBar1::firstWindowPosition());
  EditPreferences()->setEnabled(true);
  FileGetPath()->setEnabled(true);
  NewDate()->setEnabled(true);
  NewTime()->setEnabled(true);
  NewIPAddress()->setEnabled(true);
  EditNewScratchPad()->setEnabled(true);
  HelpTamberlockeUsersManual()->setEnabled(true);
}

bool App::FileClose_Action() {
  // With the Option key down, Close acts as Close All. With no front window it does nothing.
  if (WindowsMgr::OptionKeyIsDown()) {
    WindowsMgr::CloseAllWindows();
  } else if (tl::Window* w = WindowsMgr::FrontWindow()) {
    w->Close();
  }
  return false;
}

bool App::AppleAbout_Action() {
  AboutWindow::instance()->Show();
  return false;
}

bool App::AppleVisit_Action() {
  tl::ShowURL(kWebsite);
  return false;
}

bool App::FileCloseAll_Action() {
  WindowsMgr::CloseAllWindows();
  return false;
}

bool App::FileOpen_Action() {
  getfile();
  return false;
}

bool App::EditPreferences_Action() {
  PreferencesWindow::instance()->ShowModal();
  return false;
}

bool App::FileGetPath_Action() {
  const tl::FolderItem file = tl::OpenFileDialog(QStringLiteral("filepath"));
  // A cancelled dialog gives an empty item, so the clipboard is left untouched.
  if (file) putTextAndCapture(file.ShellPath());
  return false;
}

bool App::NewClipboard_Action() {
  // Of the clipboard as it is once a copy on its way has arrived (and got its own window).
  tl::ClipboardService::instance().writeWhenQuiet([] {
    tl::ClipboardMBS c;
    bool any = false;
    // A window is made only when at least one offered type actually has data. If types are offered
    // but none has data, no window appears.
    for (int i = 0; i <= c.ScrapFlavorCount() - 1; ++i)
      if (c.DataAvailable(c.ScrapFlavorType(i))) any = true;
    c.Close();
    if (any) App::instance()->newclipwindow();
  });
  return false;
}

bool App::NewDate_Action() {
  // The date is formatted with the current locale's long format, as the time is below.
  putTextAndCapture(QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
  return false;
}

bool App::NewTime_Action() {
  putTextAndCapture(QLocale().toString(QTime::currentTime(), QLocale::LongFormat));
  return false;
}

bool App::FileQuit_Action() {
  // The quit flag is set before Quit(0), matching Event_Close.
  Module1::quitflag = true;
  Quit(0);
  return false;
}

bool App::NewIPAddress_Action() {
  putTextAndCapture(localIPAddress());
  return false;
}

bool App::EditNewScratchPad_Action() {
  ScratchPadWindow::instance()->Show();
  return false;
}

bool App::ClipboardsShowAllClipboards_Action() {
  ShowAllWindows();
  return false;
}

bool App::HelpTamberlockeUsersManual_Action() {
  const QString title = QStringLiteral("Tamberlocke Users Manual");
  // The manual is looked up as Parts/<title>.pdf under the resources folder. When it is absent, a
  // message box replaces the launch.
  tl::FolderItem manual = tl::ResourcesFolder().Child("Parts").Child(title + ".pdf");
  if (manual.Exists()) tl::LaunchFile(manual.AbsolutePath(), title);
  else tl::MsgBox(title + QStringLiteral(" is not available."));
  return false;
}
