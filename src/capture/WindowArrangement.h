// Geometry of Tile and Stack: where the clipboard windows go, from the screen size and the
// window count. Real arithmetic with explicit floor and ceiling; whole pixels only at the end.
#pragma once
#include <QString>
#include <vector>

namespace WindowArrangement {

struct Placement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Placement&) const = default;
};

// Positions of the front-to-back list that Tile and Stack visit, in order: 1, then n down to 2
// (n = windowCount - 1). Position 0 is never visited. Empty when n is below 1.
std::vector<int> visitingOrder(int windowCount);

constexpr int kTopMargin = 44;
constexpr int kRowGap = 22;

struct TileGrid {
  int maxcols = 0;
  int maxrows = 0;
  double half = 0;   // half the grid capacity, possibly a whole number and a half
  bool refused = false;  // more windows than half the capacity: nothing is arranged
  int cols = 0;      // 0 when there is nothing to divide (n below 2)
  int rows = 0;
  int cellW = 0;
  int cellH = 0;
};

// The grid for n windows (every visited position counts, clipboard window or not) on a screen
// of screenW x screenH pixels. Real results become integers by cutting off the fraction.
TileGrid tileGrid(int screenW, int screenH, int n);

// The cell of the k-th placed clipboard window (k from 0), filling the rows left to right.
Placement tilePlacement(const TileGrid& grid, int k);

// The message shown when the grid refuses: half in the default text form of a real number.
QString tileRefusalMessage(double half);

// Stack: each window gets 320 x 160 at the next cascade position; after placing it, the
// position the platform reports for it decides whether the cascade restarts at the top or left.
class StackCascade {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 160;
  static constexpr int kDx = 24;
  static constexpr int kDy = 20;

  StackCascade(int screenW, int screenH) : screenW_(screenW), screenH_(screenH) {}

  // Where the next window goes.
  Placement next() const { return {x_, y_, kWidth, kHeight}; }
  // The window from next() has been placed; reportedLeft/Top are read back from it.
  void placed(int reportedLeft, int reportedTop);
  int restarts() const { return k_; }

 private:
  int screenW_, screenH_;
  int x_ = 4;
  int y_ = kTopMargin;
  int k_ = 0;
};

}  // namespace WindowArrangement
