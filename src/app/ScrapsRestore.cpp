#include "app/ScrapsRestore.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/App.h"
#include "capture/ClipWindow.h"
#include "capture/Console.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/ui/Window.h"

namespace ScrapsRestore {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool holdsNumber(const QString& name) { return std::any_of(name.begin(), name.end(), isDigit); }

qsizetype runEnd(const QString& s, qsizetype at, bool digits) {
  while (at < s.size() && isDigit(s[at]) == digits) ++at;
  return at;
}

// Compares two runs of digits by value, whatever their length and leading zeros.
int compareNumbers(QStringView a, QStringView b) {
  while (a.size() > 1 && a.front() == u'0') a = a.mid(1);
  while (b.size() > 1 && b.front() == u'0') b = b.mid(1);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

// The open clipboard window with the highest number from firstNumber on, or null.
ClipWindow* newestWindowSince(int firstNumber) {
  ClipWindow* newest = nullptr;
  int newestNumber = -1;
  for (int i = 0; i < tl::WindowList::WindowCount(); ++i) {
    auto* w = dynamic_cast<ClipWindow*>(tl::WindowList::WindowAt(i));
    if (!w || w->isClosed()) continue;
    const QString title = w->Title();
    bool ok = false;
    const int number = title.mid(title.lastIndexOf(u' ') + 1).toInt(&ok);
    if (ok && number >= firstNumber && number > newestNumber) {
      newest = w;
      newestNumber = number;
    }
  }
  return newest;
}

void sayKept(const QString& name, const QString& why) {
  std::fprintf(stderr, "tamberlocke: scrap \"%s\" left in the scraps folder: %s\n", qPrintable(name), qPrintable(why));
}

}  // namespace

bool naturalLess(const QString& a, const QString& b) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    const bool digits = isDigit(a[i]);
    if (digits != isDigit(b[j])) return digits;  // a number sorts before text at the same place
    const qsizetype ie = runEnd(a, i, digits);
    const qsizetype je = runEnd(b, j, digits);
    const QStringView ra = QStringView(a).mid(i, ie - i);
    const QStringView rb = QStringView(b).mid(j, je - j);
    const int c = digits ? compareNumbers(ra, rb) : ra.compare(rb, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    i = ie;
    j = je;
  }
  if ((i < a.size()) != (j < b.size())) return j < b.size();  // the shorter first
  return a < b;  // equal but for letter case or leading zeros: any fixed order
}

QStringList restoreOrder(QStringList names) {
  const auto firstText = std::stable_partition(names.begin(), names.end(), holdsNumber);
  std::sort(names.begin(), firstText, naturalLess);
  std::sort(firstText, names.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

namespace {

// One restore, step by step: it goes on from the event loop whenever it has to wait.
class Restore : public std::enable_shared_from_this<Restore> {
 public:
  Restore(const tl::FolderItem& folder, std::function<void(tl::Window*)> done) : done_(std::move(done)) {
    for (int i = 1, n = folder.Count(); i <= n; ++i)
      if (const tl::FolderItem item = folder.Item(i)) items_.insert(item.Name(), item);
    names_ = restoreOrder(items_.keys());
  }

  void next() {
    tl::ClipboardService& service = tl::ClipboardService::instance();
    while (!finished_ && !quitting()) {
      if (!service.quiet()) {
        service.whenQuiet([self = shared_from_this()] {
          if (self->quitting()) return self->end();
          if (self->step()) self->next();
        });
        return;
      }
      if (!step()) return;
    }
    end();
  }

 private:
  static bool quitting() {
    tl::Application* app = tl::Application::instance();
    return app && app->isQuitting();
  }

  // Captures another program's clipboard, then brings back the next scrap; false after the last.
  bool step() {
    catchUp();
    if (at_ >= names_.size()) {
      finish();
      return false;
    }
    bringBack(names_.at(at_++));
    return true;
  }

  // A clipboard that is not a scrap and has not been captured gets its window now.
  void catchUp() {
    App* app = App::instance();
    if (tl::ClipboardMBS().Handle() != app->lastHandle) Console::instance()->main();
    if (app->mWndID == capturedFrom_) return;
    if (ClipWindow* w = newestWindowSince(capturedFrom_)) users_ = w;
    capturedFrom_ = app->mWndID;
    Console::spareFromLimit(users_);
  }

  void bringBack(const QString& name) {
    const tl::FolderItem item = items_.value(name);
    if (!item.Exists()) return;
    App* app = App::instance();
    const int firstNumber = app->mWndID;
    App::ImportResult result;
    {
      // Restored windows take no focus: the window manager would report it after the restore.
      tl::QuietShows quiet;
      result = app->ImportDocument(item, App::ImportFrom::Scraps);
    }
    capturedFrom_ = app->mWndID;
    if (!result.failure.isEmpty()) {
      sayKept(name, result.failure);
    } else if (!result.savedClipboard) {
      sayKept(name, QStringLiteral("not a saved clipboard"));
    } else if (!newestWindowSince(firstNumber)) {
      sayKept(name, QStringLiteral("it opened no clipboard window"));
    } else {
      // A failed deletion leaves the scrap for the next launch.
      item.Delete();
    }
  }

  void finish() {
    finished_ = true;
    Console::spareFromLimit(nullptr);
    if (done_) done_(users_);
  }

  void end() {
    if (!finished_) Console::spareFromLimit(nullptr);
  }

  QHash<QString, tl::FolderItem> items_;
  QStringList names_;
  qsizetype at_ = 0;
  // Windows numbered from here on are not looked at yet: at first every window, since all of them
  // hold a clipboard found at launch (the launch's activation may have captured it).
  int32_t capturedFrom_ = 0;
  QPointer<ClipWindow> users_;
  bool finished_ = false;
  std::function<void(tl::Window*)> done_;
};

}  // namespace

void run(const tl::FolderItem& folder, std::function<void(tl::Window* users)> done) {
  std::make_shared<Restore>(folder, std::move(done))->next();
}

}  // namespace ScrapsRestore
