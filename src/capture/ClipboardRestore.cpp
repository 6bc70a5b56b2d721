#include "capture/ClipboardRestore.h"

#include <QPointer>
#include <span>

#include "app/App.h"
#include "app/Module1.h"
#include "capture/ClipWindow.h"
#include "capture/ClipdataWriter.h"
#include "capture/Console.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/clipboard/ClipboardService.h"

namespace ClipboardRestore {

namespace {

QPointer<ClipWindow> g_pending;
bool g_waiting = false;

void write(ClipWindow* window) {
  Module1::restoredHandle = writeClipdata(std::span(window->localclipdata).subspan(1));
  // The next pass takes this write as known, whenever it runs.
  Module1::changeflag = true;
}

}  // namespace

void restore(ClipWindow* window) {
  g_pending = window;
  if (g_waiting) return;
  g_waiting = true;
  tl::ClipboardService& service = tl::ClipboardService::instance();
  const uint64_t writes = service.writeCount();
  const int32_t numbered = App::instance()->mWndID;
  service.whenQuiet([writes, numbered] {
    g_waiting = false;
    QPointer<ClipWindow> window = g_pending;
    g_pending = nullptr;
    if (!window || window->isClosed() || window->localclipdataUbound() < 1) return;
    if (tl::ClipboardService::instance().writeCount() != writes) return;  // a later write of ours stands
    App* app = App::instance();
    if (tl::ClipboardMBS().Handle() != app->lastHandle) Console::instance()->main();
    if (app->mWndID != numbered) {
      // A clipboard captured meanwhile came in front: the window comes back over it.
      window->Show();
      return;
    }
    write(window);
  });
}

}  // namespace ClipboardRestore
