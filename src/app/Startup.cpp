#include "app/Startup.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "capture/ClipWindow.h"
#include "capture/Console.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/ui/DisplayLoss.h"

int Startup(const QStringList& documents) {
  tl::ClipboardService::instance().start();
  // Our writes wait for a clipboard on its way; one that came in gets its window before them. The
  // clipboard found at a launch with documents, before any capture pass, is not captured.
  tl::ClipboardService::instance().setCapture([] {
    if (App::instance()->lastHandle != 0) Console::instance()->mainIfChanged();
  });
  FileTypes::Initialize();
  auto* app = new App;
  app->setMenuBar(MenuBar1::instance());
  app->AddMenuHandlers();
  // A session that ends by losing the display still saves the open clipboards, as Quit does.
  tl::onDisplayLost(&ClipWindow::saveOpenWindowsAsScraps);
  const int code = app->Run(documents);
  tl::ClipboardService::instance().stop();
  return code;
}
