// Find, Find Again and Get Info of the clipboard window.
#include "capture/ClipWindowFind.h"

#include <algorithm>

#include "app/App.h"
#include "capture/ClipWindow.h"
#include "platform/strings/Strings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Window.h"
#include "windows/FindWindow.h"
#include "windows/ScratchPadWindow.h"
#include "windows/infowindow.h"

namespace ClipWindowFind {

int search(const FindIndexList& index, int start, const QString& needle) {
  const int ubound = static_cast<int>(index.size()) - 1;
  if (ubound <= 0) return -1;
  for (int i = std::max(start, 1); i <= ubound; ++i)
    if (index[static_cast<size_t>(i)].contains(needle)) return i;
  return -1;
}

int find(const FindIndexList& index, int32_t& counter, const QString& needle) {
  const int hit = search(index, 1, needle);
  if (hit >= 0) counter = hit;
  return hit;
}

int findAgain(const FindIndexList& index, int32_t& counter, const QString& needle) {
  const int ubound = static_cast<int>(index.size()) - 1;
  counter += 1;
  if (counter > ubound) counter = 1;
  const int hit = search(index, counter, needle);
  counter = hit >= 0 ? hit : 1;
  return hit;
}

QString infoText(const QString& title, const std::vector<clipdata>& flavours) {
  const QChar cr(13);
  QString text = QStringLiteral("Info for ") + title + cr + cr;
  text += QStringLiteral("Type    Size") + cr;
  qint64 total = 0;
  for (size_t i = 1; i < flavours.size(); ++i) {
    const qint64 n = flavours[i].data.size();
    text += flavours[i].name + QStringLiteral("    ") + QString::number(n) + cr;
    total += n;
  }
  text += cr + QStringLiteral("Total   ") + QString::number(total);
  return text;
}

void showWindowsOf(const FindEntry& entry) {
  const QString title = entry.titlePart();
  // Showing a window moves it to the front of the list; the walk goes on by position.
  for (int w = 0; w < tl::WindowList::WindowCount(); ++w) {
    tl::Window* window = tl::WindowList::WindowAt(w);
    if (window && !window->isClosed() && tl::equalsNoCase(window->Title(), title)) window->Show();
  }
}

}  // namespace ClipWindowFind

namespace {

// A hit shows its windows; no hit beeps.
bool showHit(int hit) {
  if (hit < 0) {
    tl::Beep();
    return false;
  }
  // A copy: showing windows may change the index.
  const FindEntry entry = App::instance()->FindIndex[static_cast<size_t>(hit)];
  ClipWindowFind::showWindowsOf(entry);
  return true;
}

}  // namespace

// Searches once the dialog has closed, however it was closed. The window itself is not used after
// the dialog: it may have been closed meanwhile.
bool ClipWindow::ClipboardsFind_Action() {
  FindWindow::instance()->ShowModal();
  App* app = App::instance();
  return showHit(ClipWindowFind::find(app->FindIndex, app->FindCounter, app->FindString));
}

bool ClipWindow::ClipboardsFindAgain_Action() {
  App* app = App::instance();
  return showHit(ClipWindowFind::findAgain(app->FindIndex, app->FindCounter, app->FindString));
}

void ClipWindow::getinfo() {
  infowindow::instance()->Show();
  infowindow::instance()->infofield()->setText(ClipWindowFind::infoText(Title(), localclipdata));
}

bool ClipWindow::FileGetInfo_Action() {
  tl::guarded([this] { getinfo(); });
  return false;
}

bool ClipWindow::EditCopytoScratchPad_Action() {
  tl::guarded([] { ScratchPadWindow::instance()->init(); });
  return false;
}
