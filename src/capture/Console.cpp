#include "capture/Console.h"

#include <QPointer>

#include "app/App.h"
#include "app/Module1.h"
#include "app/WindowsMgr.h"
#include "capture/editclass.h"
#include "capture/keypress.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/strings/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Process.h"
#include "text/TextCommands.h"

namespace {

Console* g_console = nullptr;

tl::Window::Layout consoleLayout() {
  tl::Window::Layout l;
  l.title = QStringLiteral("Console");
  l.width = 320;
  l.height = 161;
  l.contentSize = true;
  l.closeBox = false;
  l.resizable = false;
  l.visible = false;
  l.staggered = false;
  // Behind every other window: the clipboard limit and the arrangements never reach it.
  l.keptLast = true;
  return l;
}

bool isSet(int32_t flag) { return flag == 1; }

QPointer<tl::Window> g_spared;

// The window the limit closes: the one at position `limit`, counted as if the spared window stood
// in front of all others.
tl::Window* beyondLimit(int limit) {
  const int spared = g_spared ? tl::WindowList::indexOf(g_spared) : -1;
  return tl::WindowList::WindowAt(spared >= limit ? limit - 1 : limit);
}

}  // namespace

Console* Console::instance() {
  if (!g_console) {
    g_console = new Console;
    g_console->open();
  }
  return g_console;
}

bool Console::exists() { return g_console != nullptr; }

Console::Console() : tl::Window(consoleLayout()) {
  timer1_.setMode(0);
  timer1_.setPeriod(200);
  timer1_.Action = [this] { Timer1_Action(); };
  textfield_ = new editclass(this, 38, 80, 80, 22, tl::LockLeft | tl::LockTop);
  textfield_->setBorder(true);
  // The mirror is never seen: it keeps the latest text without laying it out.
  textfield_->setKeepsTextOnly(true);
}

Console::~Console() {
  if (g_console == this) g_console = nullptr;
}

void Console::Event_Open() {
  setPosition(-320, -161);
  inkey = std::make_shared<keypress>();
  inkey->init();
}

void Console::Event_Close() {
  // Only a quit closes the monitor; a close of it at any other time must not save windows as scraps.
  if (tl::Application* a = tl::Application::instance(); !a || a->isQuitting()) Module1::quitflag = true;
  timer1_.setMode(0);
  if (g_console == this) g_console = nullptr;
}

void Console::Timer1_Action() {
  std::shared_ptr<keypress> reader = inkey;
  if (!reader) {
    main();
    return;
  }
  reader->poll();
  const QString k = reader->CharKeyCode;
  if (tl::equalsNoCase(k, Module1::hotkeytext) && !processflag && isSet(Module1::hotkeyflag)) {
    timer1_.setMode(0);
    processflag = true;
    CarbonDeclares::BringAllWindowsToFront();
  }
  if (isSet(Module1::GlobalTextFlag) && !textfield_->isEmpty())
    if (const TextCommand* command = TextCommands::forKeyText(k)) runGlobalTextCommand(*command);
  main();
}

void Console::spareFromLimit(tl::Window* window) { g_spared = window; }

void Console::hideProgram() {
  tl::ProcessMBS p;
  p.GetCurrentProcess();
  p.setVisible(false);
  processflag = false;
  App::instance()->IamHidden = true;
}

void Console::main() {
  App* app = App::instance();
  if (isSet(Module1::onlyfrontflag) && !app->IsActive) {
    if (!app->IamHidden && isSet(Module1::toggleflag)) hideProgram();
    timer1_.setMode(1);
    return;
  }
  WindowsMgr::CheckMarkMenuItem();
  timer1_.Reset();
  timer1_.setMode(0);
  const int limit = Module1::cliplimit;
  if (limit != 0) {
    int n = tl::WindowList::WindowCount();
    while (limit < n - 1) {
      tl::Window* w = beyondLimit(limit);
      if (!w) break;
      w->Close();
      const int after = tl::WindowList::WindowCount();
      if (after >= n) break;  // a window that refuses to close would loop forever
      n = after;
    }
  }
  tl::ClipboardMBS c;
  const uint32_t h = c.Handle();
  const bool concealed = c.Concealed();
  c.Close();
  if (Module1::changeflag) {
    // Only the restore's own write is known; whatever changed the clipboard after it is captured.
    if (Module1::restoredHandle != 0) app->lastHandle = Module1::restoredHandle;
    Module1::changeflag = false;
    Module1::restoredHandle = 0;
  }
  // A password marked secret by its manager is never captured; its change counts as seen.
  if (concealed) app->lastHandle = h;
  if (h == app->lastHandle) {
    if (!app->IsActive && !app->IamHidden && isSet(Module1::toggleflag)) hideProgram();
    processflag = false;
    timer1_.setMode(1);
    return;
  }
  GetTextClipboard();
  app->lastHandle = h;
  app->newclipwindow();
  timer1_.setMode(1);
}

void Console::mainIfChanged() {
  if (tl::ClipboardMBS().Handle() != App::instance()->lastHandle) main();
}

void Console::GetTextClipboard() {
  tl::ClipboardMBS c;
  if (c.TextAvailable()) textfield_->SetUtf8TextAndStyle(c.GetData("TEXT"), c.GetData("styl"));
  TypeText.clear();
  for (int i = 0; i < c.ScrapFlavorCount(); ++i) {
    const QString t = c.ScrapFlavorType(i);
    if (c.DataAvailable(t)) TypeText += t + QStringLiteral("  ");
  }
  c.Close();
}
