/*
 * Sets a widget's font: the family changes only for a name that is not empty and not "System", the
 * size only for a positive pixel count, and bold always follows the flag.
 */
#include "windows/WindowFonts.h"

#include <QFont>
#include <QWidget>

#include "platform/styled/FontNumbers.h"

namespace WindowFonts {

void setFont(QWidget* w, const QString& family, int pixels, bool bold) {
  QFont f = w->font();
  if (!family.isEmpty() && family.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
    f.setFamily(tl::fontFamilyForNumber(tl::fontNumberForFamily(family)));
  if (pixels > 0) f.setPixelSize(pixels);
  f.setBold(bold);
  w->setFont(f);
}

}  // namespace WindowFonts
