#include "capture/WindowArrangement.h"

#include <cmath>

namespace WindowArrangement {

namespace {

// The conversion of a real number to an integer: the fraction is cut off.
int toInt(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

std::vector<int> visitingOrder(int windowCount) {
  std::vector<int> order;
  const int n = windowCount - 1;
  if (n < 1) return order;
  order.push_back(1);
  for (int i = n; i >= 2; --i) order.push_back(i);
  return order;
}

TileGrid tileGrid(int screenW, int screenH, int n) {
  TileGrid g;
  g.maxcols = toInt(std::floor(double(screenW) / 64.0));
  g.maxrows = toInt(std::floor(double(screenH) / 128.0));
  g.half = double(g.maxcols * g.maxrows) / 2.0;
  if (g.half < double(n)) {
    g.refused = true;
    return g;
  }
  const int lim = toInt(double(n) / 2.0);
  for (int i = 1; i <= lim; ++i)
    if (double(i) < double(n) / double(i)) g.cols = i + 1;
  if (g.cols < 1) return g;
  g.rows = toInt(std::ceil(double(n) / double(g.cols)));
  g.cellW = toInt(double(screenW) / double(g.cols));
  g.cellH = toInt(double(screenH - kTopMargin) / double(g.rows) - double(kRowGap));
  return g;
}

Placement tilePlacement(const TileGrid& g, int k) {
  if (g.cols < 1) return {};
  const int row = k / g.cols, col = k % g.cols;
  return {col * g.cellW, kTopMargin + row * (g.cellH + kRowGap), g.cellW, g.cellH};
}

QString tileRefusalMessage(double half) {
  return QStringLiteral("A maximum of ") + QString::number(half) +
         QStringLiteral(" Clipboards can be displayed in Tile format.  Try closing some Clipboards.");
}

void StackCascade::placed(int reportedLeft, int reportedTop) {
  x_ += kDx;
  y_ += kDy;
  // Bottom reached: restart at the top, one step further right and down than the last restart.
  if (screenH_ - reportedTop - kHeight - kDy <= 0) {
    y_ = 20 * (k_ + 1) + 24;
    x_ = 24 * (k_ + 2) - 20;
    ++k_;
  }
  // Right edge reached: restart at the left.
  if (screenW_ - reportedLeft - kWidth - kDx <= 0) {
    x_ = 24 * (k_ + 1) - 20;
    y_ = 20 * (k_ + 2) + 24;
    ++k_;
  }
}

}  // namespace WindowArrangement
