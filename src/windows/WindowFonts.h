// Fonts of the auxiliary windows' labels and buttons: the layouts give sizes in the classic
// screen's points, which are pixels; "System" is the platform's own font.
#pragma once
#include <QString>

class QWidget;

namespace WindowFonts {

void setFont(QWidget* w, const QString& family, int pixels, bool bold = false);

}  // namespace WindowFonts
