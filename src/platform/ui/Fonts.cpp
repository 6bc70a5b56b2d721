/*
 * Asks Qt's font database afresh on every call, so counts and indexes follow the installed fonts
 * as they are at that moment.
 */
#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tl {

QStringList FontList() { return QFontDatabase::families(); }

int FontCount() { return static_cast<int>(QFontDatabase::families().size()); }

QString Font(int i) {
  const QStringList families = QFontDatabase::families();
  return i >= 0 && i < families.size() ? families[i] : QString();
}

}  // namespace tl
