#include "capture/ClipboardRestore.h"

#include <QPointer>
#include <optional>
#include <span>

#include "app/App.h"
#include "app/Module1.h"
#include "capture/ClipWindow.h"
#include "capture/ClipdataWriter.h"
#include "capture/Console.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/ui/Window.h"

namespace ClipboardRestore {

namespace {

QPointer<ClipWindow> g_pending;
// While a restore waits, clipboards captured meanwhile come up without the desktop's focus: the
// waiting window comes back in front of them, and their focus reports would take it away again.
std::optional<tl::QuietShows> g_waiting;
// What the clipboard was when the latest request came: our writes so far and the next number.
uint64_t g_writes = 0;
int32_t g_numbered = 0;
// Whether the latest request gives way to a clipboard captured while it waits, and whether the
// request being made comes from bringForward.
bool g_givesWay = false;
bool g_broughtForward = false;
// While the window is shown again over a clipboard captured before its restore.
bool g_reshowing = false;

void write(ClipWindow* window) {
  Module1::restoredHandle = writeClipdata(std::span(window->localclipdata).subspan(1));
  // The next pass takes this write as known, whenever it runs.
  Module1::changeflag = true;
}

}  // namespace

void restore(ClipWindow* window) {
  tl::ClipboardService& service = tl::ClipboardService::instance();
  g_pending = window;
  g_writes = service.writeCount();
  g_numbered = App::instance()->mWndID;
  // A clipboard captured by the pass of this window's own activation came in front of it: the
  // window comes back over it like over one captured while the restore waits.
  if (!g_reshowing && tl::WindowList::WindowAt(0) != window) g_numbered = -1;
  g_givesWay = g_broughtForward;
  if (g_waiting) return;
  g_waiting.emplace();
  service.whenQuiet([] {
    QPointer<ClipWindow> window = g_pending;
    g_pending = nullptr;
    // A write of ours made meanwhile (a text command, say) stands.
    const bool stands = window && !window->isClosed() && window->localclipdataUbound() >= 1 &&
                        tl::ClipboardService::instance().writeCount() == g_writes;
    App* app = App::instance();
    if (stands) Console::instance()->mainIfChanged();
    g_waiting.reset();
    if (!stands) return;
    if (app->mWndID != g_numbered) {
      // A clipboard captured meanwhile came in front (without the desktop's focus): the window
      // comes back over it, or, brought forward by the program, lets it have the focus.
      tl::Window* front = tl::WindowList::WindowAt(0);
      if (g_givesWay) {
        if (front) front->Show();
        return;
      }
      g_reshowing = true;
      window->Show();
      g_reshowing = false;
      return;
    }
    write(window);
  });
}

void bringForward(tl::Window* window) {
  g_broughtForward = true;
  window->Show();
  g_broughtForward = false;
}

}  // namespace ClipboardRestore
