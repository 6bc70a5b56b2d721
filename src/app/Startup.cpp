#include "app/Startup.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "platform/clipboard/ClipboardService.h"

int Startup(const QStringList& documents) {
  tl::ClipboardService::instance().start();
  FileTypes::Initialize();
  auto* app = new App;
  app->setMenuBar(MenuBar1::instance());
  app->AddMenuHandlers();
  const int code = app->Run(documents);
  tl::ClipboardService::instance().stop();
  return code;
}
