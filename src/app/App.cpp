/*
 * Handles the application object's lifecycle events and window bookkeeping. Open reads the
 * preferences, falling back to defaults when the preferences store cannot be made. New Document
 * runs a capture pass and then restores saved scraps. Activation and deactivation track IsActive,
 * and with no front window they either run a capture pass or empty the clipboard text. Clipboard
 * windows are created here and registered in the window menu, and they are closed through that
 * menu so a window and its item leave together.
 */
#include "app/App.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <cstdio>
#include <exception>

#include "app/MenuBar1.h"
#include "app/Module1.h"
#include "app/ScrapsRestore.h"
#include "app/WindowsMgr.h"
#include "capture/ClipWindow.h"
#include "capture/ClipboardRestore.h"
#include "capture/Console.h"
#include "capture/SavedClipboard.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/files/FolderItem.h"
#include "platform/ui/Resources.h"
#include "platform/picture/Picture.h"
#include "platform/ui/Window.h"
#include "prefs/Library2.h"

namespace {
const QString kScrapsFolder = QStringLiteral("Tamberlocke Scraps");

// The clipboard gets an empty text. Deactivate and Close do this only when no window is in front.
void emptyClipboardText() {
  tl::Clipboard c;
  c.SetText(QString());
  c.Close();
}
}  // namespace

App::App() {
  // Two empty entries come before the first window's entry.
  FindIndex.resize(2);
}

App* App::instance() { return static_cast<App*>(tl::Application::instance()); }

void App::Event_Open() { Initialize(); }

void App::Initialize() {
  // A preferences folder or file that cannot be made: start with the defaults and say so once.
  try {
    Library2::firstrun();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tamberlocke: preferences unavailable, using defaults: %s\n", e.what());
  }
  // This is reached even when firstrun threw, so pref is always assigned before prefread runs.
  pref = Library2::store();
  Library2::prefread();
}

void App::Event_NewDocument() {
  Console::instance()->main();
  tl::FolderItem scraps = tl::PreferencesFolder().Child(kScrapsFolder);
  SavedClipboard::prepareScrapsFolder(scraps);
  // An empty scraps folder restores nothing and brings no window forward.
  if (scraps.Count() == 0) return;
  // Afterwards the user's own clipboard (the one found at launch, or one copied meanwhile) comes
  // forward again, so the clipboard stays as the user had it; without one, the rear-most window.
  ScrapsRestore::run(scraps, [](tl::Window* users) {
    tl::Window* front = users ? users : tl::WindowList::rearMost();
    if (!front) return;
    ClipboardRestore::bringForward(front);
    Console::instance()->Show();
    Console::instance()->Hide();
  });
}

void App::Event_Activate() {
  IsActive = true;
  IamHidden = false;
  // With no window in front, activating the application runs a capture pass.
  if (!WindowsMgr::FrontWindow()) Console::instance()->main();
}

void App::Event_Deactivate() {
  IsActive = false;
  if (!WindowsMgr::FrontWindow()) emptyClipboardText();
}

void App::Event_Close() {
  Module1::quitflag = true;
  if (!WindowsMgr::FrontWindow()) emptyClipboardText();
}

bool App::Event_HandleAppleEvent(const QString&, const QString&) { return false; }

void App::newclipwindow() {
  auto* w = new ClipWindow;
  // The counter is read before it is incremented, so the first window is titled "Clipboard 0" and
  // the next one "Clipboard 1".
  w->setTitle(QStringLiteral("Clipboard ") + QString::number(mWndID));
  mWndID += 1;
  w->Show();
  // Show can close the window straight away, and then no menu item is added for it.
  if (w->isClosed()) return;
  auto* item = new WindowMenuItem(w);
  item->Text = w->Title();
  MenuBar1::windowMenu()->Append(item);
  // The check comes after the item is appended, because CloseThisWindow only closes a window it
  // finds in the menu.
  if (w->CheckforBogusClipboard()) CloseThisWindow(w);
}

void App::CloseThisWindow(tl::Window* window) {
  tl::MenuItem* menu = MenuBar1::windowMenu();
  const int c = menu->Count();
  // A window that has no item at or after firstWindowPosition is left open.
  for (int i = MenuBar1::firstWindowPosition(); i < c; ++i) {
    auto* item = dynamic_cast<WindowMenuItem*>(menu->Item(i));
    if (item && item->IsWindow(window)) {
      menu->Remove(i);
      window->Close();
      return;
    }
  }
}

void App::ShowAllWindows() {
  tl::Window* front = WindowsMgr::FrontWindow();
  tl::MenuItem* menu = MenuBar1::windowMenu();
  for (int i = menu->Count() - 1; i >= MenuBar1::firstWindowPosition(); --i) {
    auto* item = dynamic_cast<WindowMenuItem*>(menu->Item(i));
    if (item && item->GetMyWindow()) item->GetMyWindow()->setVisible(true);
  }
  // The window that was in front before is shown after the loop, once every listed window has been
  // made visible.
  if (front) front->Show();
}

QByteArray App::BigEndianConversion(const QByteArray& data) {
  // UTF-16 flavours are stored little-endian: swap byte pairs on a big-endian machine only.
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) return data;
  QByteArray out = data;
  // Each pair is swapped and an odd trailing byte stays where it is: 01 02 03 becomes 02 01 03.
  for (qsizetype i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
  return out;
}

const tl::Picture* BrindleLogo() {
  // The cache stays null while the folder or the file is missing or unreadable, so every later
  // call tries to load it again.
  static tl::Picture* cache = nullptr;
  if (!cache) {
    tl::FolderItem resources = tl::ResourcesFolder();
    if (resources.Exists()) {
      tl::Picture p = tl::openAsPicture(resources.Child("brindlelogo.pict").AbsolutePath());
      if (!p.isNull()) {
        cache = new tl::Picture(p);
        cache->Transparent = 1;
      }
    }
  }
  return cache;
}
