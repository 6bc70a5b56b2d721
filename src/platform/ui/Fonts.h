// The installed font families, in the font database's order.
#pragma once
#include <QString>

namespace tl {

int FontCount();
QString Font(int i);  // 0-based; empty when out of range

}  // namespace tl
