#include "app/ScrapsRestore.h"

#include <QHash>
#include <algorithm>
#include <cstdio>

#include "app/App.h"
#include "capture/ClipWindow.h"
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

// A clipboard window numbered from firstNumber on is open.
bool windowOpenedSince(int firstNumber) {
  for (int i = 0; i < tl::WindowList::WindowCount(); ++i) {
    auto* w = dynamic_cast<ClipWindow*>(tl::WindowList::WindowAt(i));
    if (!w || w->isClosed()) continue;
    const QString title = w->Title();
    bool ok = false;
    const int number = title.mid(title.lastIndexOf(u' ') + 1).toInt(&ok);
    if (ok && number >= firstNumber) return true;
  }
  return false;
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

void run(const tl::FolderItem& folder) {
  QHash<QString, tl::FolderItem> items;
  for (int i = 1, n = folder.Count(); i <= n; ++i)
    if (const tl::FolderItem item = folder.Item(i)) items.insert(item.Name(), item);
  App* app = App::instance();
  for (const QString& name : restoreOrder(items.keys())) {
    const tl::FolderItem item = items.value(name);
    if (!item.Exists()) continue;
    const int firstNumber = app->mWndID;
    const App::ImportResult result = app->ImportDocument(item, App::ImportFrom::Scraps);
    if (!result.failure.isEmpty()) {
      sayKept(name, result.failure);
    } else if (!result.savedClipboard) {
      sayKept(name, QStringLiteral("not a saved clipboard"));
    } else if (!windowOpenedSince(firstNumber)) {
      sayKept(name, QStringLiteral("it opened no clipboard window"));
    } else {
      // A failed deletion leaves the scrap for the next launch.
      item.Delete();
    }
  }
}

}  // namespace ScrapsRestore
