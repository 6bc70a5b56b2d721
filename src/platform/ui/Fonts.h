// The installed font families, in the font database's order.
#pragma once
#include <QString>
#include <QStringList>

namespace tl {

QStringList FontList();  // all of them at once
int FontCount();
QString Font(int i);  // 0-based; empty when out of range

}  // namespace tl
