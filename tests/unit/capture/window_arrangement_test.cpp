/*
 * Checks the arithmetic that arranges the Clipboard windows: the order windows are visited in, a
 * tile grid sized from the screen and the window count, and its refusal message. It also checks
 * the cell each tile index lands in, and a stack cascade. The cascade is driven by next() and then
 * placed(), so each step is tested against the position fed back.
 */
#include "capture/WindowArrangement.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace WindowArrangement;

// Position 0 is never in the list. For 5 the order is 1 and then 4, 3, 2, and counts 0 and 1 give
// nothing.
TEST(WindowArrangement, VisitsPositionOneThenFromTheBackDownToTwo) {
  const struct { int count; std::vector<int> order; } cases[] = {
      {0, {}}, {1, {}}, {2, {1}}, {3, {1, 2}}, {5, {1, 4, 3, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(visitingOrder(c.count), c.order) << c.count;
}

// The expectations fit maxcols = w / 64, maxrows = h / 128, half = maxcols × maxrows / 2, cols =
// ⌈√n⌉, rows = ⌈n / cols⌉, cellW = w / cols and cellH = (h − 44) / rows − 22. For example,
// 1024×768 with n=5 gives 16, 6, 48, 3, 2, 341 and 724 / 2 − 22 = 340.
TEST(WindowArrangement, TileGridFromScreenAndCount) {
  const struct {
    int w, h, n;
    int maxcols, maxrows;
    double half;
    int cols, rows, cellW, cellH;
  } cases[] = {
      {1024, 768, 5, 16, 6, 48, 3, 2, 341, 340},
      {1024, 768, 2, 16, 6, 48, 2, 1, 512, 702},
      {1024, 768, 48, 16, 6, 48, 7, 7, 146, 81},
      {1280, 1024, 10, 20, 8, 80, 4, 3, 320, 304},
      {1280, 1024, 7, 20, 8, 80, 3, 3, 426, 304},  // 1280 / 3 is cut off
      {320, 640, 12, 5, 5, 12.5, 4, 3, 80, 176},    // half with a fraction
      {1280, 800, 3, 20, 6, 60, 2, 2, 640, 356},
  };
  for (const auto& c : cases) {
    const TileGrid g = tileGrid(c.w, c.h, c.n);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " n=" << c.n);
    EXPECT_FALSE(g.refused);
    EXPECT_EQ(g.maxcols, c.maxcols);
    EXPECT_EQ(g.maxrows, c.maxrows);
    EXPECT_DOUBLE_EQ(g.half, c.half);
    EXPECT_EQ(g.cols, c.cols);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.cellW, c.cellW);
    EXPECT_EQ(g.cellH, c.cellH);
  }
}

TEST(WindowArrangement, TileColumnsAreTheSmallestSquareRootAtLeastN) {
  for (int n = 2; n <= 48; ++n)
    EXPECT_EQ(tileGrid(1024, 768, n).cols, int(std::ceil(std::sqrt(double(n))))) << n;
}

// A count above half is refused, so 48 fits and 49 does not. The message keeps half's fraction
// (12.5), and a 100×100 screen has no row, so half is 0 and even one window is refused.
TEST(WindowArrangement, TileRefusesMoreThanHalfTheGrid) {
  const struct { int w, h, n; bool refused; const char* message; } cases[] = {
      {1024, 768, 49, true,
       "A maximum of 48 Clipboards can be displayed in Tile format.  Try closing some Clipboards."},
      {1024, 768, 48, false, ""},
      {320, 640, 13, true,
       "A maximum of 12.5 Clipboards can be displayed in Tile format.  Try closing some Clipboards."},
      {320, 640, 12, false, ""},
      {100, 100, 1, true,  // a screen too small for any cell
       "A maximum of 0 Clipboards can be displayed in Tile format.  Try closing some Clipboards."},
  };
  for (const auto& c : cases) {
    const TileGrid g = tileGrid(c.w, c.h, c.n);
    EXPECT_EQ(g.refused, c.refused) << c.n;
    if (c.refused) {
      EXPECT_EQ(tileRefusalMessage(g.half), QString::fromLatin1(c.message));
    }
  }
}

// With 0 or 1 window, cols is 0 and any index gets a default Placement.
TEST(WindowArrangement, TileWithoutColumnsPlacesNothing) {
  for (int n : {0, 1}) {
    const TileGrid g = tileGrid(1024, 768, n);
    EXPECT_FALSE(g.refused);
    EXPECT_EQ(g.cols, 0) << n;
    EXPECT_EQ(tilePlacement(g, 0), Placement{}) << n;
  }
}

// Index k sits in column k % cols and row k / cols, and rows start at 44 and step by cellH + 22.
// With 1280×1024 and 10 windows, index 8 is in row 2 at top 44 + 2 × 326 = 696.
TEST(WindowArrangement, TileFillsRowsLeftToRight) {
  const TileGrid g5 = tileGrid(1024, 768, 5);
  const Placement expected5[] = {
      {0, 44, 341, 340}, {341, 44, 341, 340}, {682, 44, 341, 340}, {0, 406, 341, 340}, {341, 406, 341, 340}};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(tilePlacement(g5, k), expected5[k]) << k;
  const TileGrid g10 = tileGrid(1280, 1024, 10);
  EXPECT_EQ(tilePlacement(g10, 4).top, 370);
  EXPECT_EQ(tilePlacement(g10, 8), (Placement{0, 696, 320, 304}));
}

namespace {

// Stacks count windows whose position reads back as placed; returns the placement of each.
std::vector<Placement> stack(int w, int h, int count) {
  StackCascade cascade(w, h);
  std::vector<Placement> out;
  for (int i = 0; i < count; ++i) {
    const Placement p = cascade.next();
    out.push_back(p);
    cascade.placed(p.left, p.top);
  }
  return out;
}

}  // namespace

// The cascade steps 24 across and 20 down from (4, 44), so the 29th window sits at 676, 604. The
// 30th would pass the bottom and restarts at the top, one step further right. When both edges
// would be passed, the right-edge restart is the one expected.
TEST(WindowArrangement, StackCascadesAndRestarts) {
  const struct { int w, h, nth, left, top; } cases[] = {
      {1024, 768, 1, 4, 44},   {1024, 768, 2, 28, 64},   {1024, 768, 3, 52, 84},
      {1024, 768, 29, 676, 604}, {1024, 768, 30, 28, 44},  // bottom reached: restart at the top
      {1024, 768, 58, 700, 604}, {1024, 768, 59, 52, 104}, // both edges: the right test wins
      {800, 600, 20, 460, 424},  {800, 600, 21, 28, 84},
  };
  for (const auto& c : cases) {
    const std::vector<Placement> placed = stack(c.w, c.h, c.nth);
    const Placement p = placed.back();
    EXPECT_EQ(p, (Placement{c.left, c.top, 320, 160})) << c.w << "x" << c.h << " #" << c.nth;
  }
}

// The edge test and restarts() use the position placed() reports, not the one next() proposed.
TEST(WindowArrangement, StackTestsThePositionThePlatformReports) {
  StackCascade cascade(1024, 768);
  EXPECT_EQ(cascade.next(), (Placement{4, 44, 320, 160}));
  cascade.placed(4, 600);  // placed lower than asked: its bottom passes the screen's
  EXPECT_EQ(cascade.next(), (Placement{28, 44, 320, 160}));
  EXPECT_EQ(cascade.restarts(), 1);
  cascade.placed(800, 44);  // reported at the right edge
  EXPECT_EQ(cascade.next(), (Placement{28, 84, 320, 160}));
  EXPECT_EQ(cascade.restarts(), 2);
}
