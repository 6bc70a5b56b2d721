// The picture fit of the clipboard window, and the picture's own drawing options.
#include <gtest/gtest.h>

#include "platform/picture/PictureFit.h"

using namespace tl;

// The scale is the smaller of cw/pw, ch/ph and 1, and each side is truncated. For 640x572 in
// 320x143: 320/640 = 0.5, 143/572 = 0.25, so the scale is 0.25, giving 160 by 143. For 1000x10,
// the scale is 0.32 and the height 3.2 becomes 3; for 10000x1, the height 0.032 is raised to the
// one-pixel minimum.
TEST(PictureFit, ScalesDownProportionallyAndNeverEnlarges) {
  const struct {
    int pw, ph, cw, ch;
    double scale;
    int w, h;
  } cases[] = {
      {640, 572, 320, 143, 0.25, 160, 143},  // a new window's canvas
      {640, 572, 320, 286, 0.5, 320, 286},   // the window made 320 by 303
      {640, 572, 1000, 683, 1.0, 640, 572},  // larger than the picture: its own size
      {100, 50, 320, 143, 1.0, 100, 50},
      {320, 143, 320, 143, 1.0, 320, 143},
      {1000, 10, 320, 143, 0.32, 320, 3},    // 3.2 cut off to 3
      {10000, 1, 320, 143, 0.032, 320, 1},   // never thinner than one pixel
  };
  for (const auto& c : cases) {
    const PictureFitSize fit = fitPicture(c.pw, c.ph, c.cw, c.ch);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so 0.032 computed as 320/10000 still
    // matches.
    EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.pw << "x" << c.ph << " in " << c.cw << "x" << c.ch;
    EXPECT_EQ(fit.width, c.w) << c.pw << "x" << c.ph << " in " << c.cw << "x" << c.ch;
    EXPECT_EQ(fit.height, c.h) << c.pw << "x" << c.ph << " in " << c.cw << "x" << c.ch;
  }
}

// Any zero or negative side, of the picture or the area, gives an all-zero result instead of a
// division by zero.
TEST(PictureFit, NothingToFitGivesScaleZero) {
  for (auto [pw, ph, cw, ch] : {std::array{0, 10, 10, 10}, {10, 0, 10, 10}, {10, 10, 0, 10}, {10, 10, 10, -5}}) {
    const PictureFitSize fit = fitPicture(pw, ph, cw, ch);
    EXPECT_EQ(fit.scale, 0);
    EXPECT_EQ(fit.width, 0);
    EXPECT_EQ(fit.height, 0);
  }
}

TEST(PictureFit, TheDecidingSideFillsTheAreaExactly) {
  // Floating-point products like 7 * (3 / 7.0) fall just short of 3; the side that sets the
  // scale must still get the whole area, and no side may exceed it.
  for (int pw = 1; pw <= 60; ++pw)
    for (int ph = 1; ph <= 60; ++ph)
      for (int area : {1, 3, 7, 29, 47}) {
        // 60 by 60 picture sizes in five areas make 18000 cases; ASSERT stops at the first failing
        // case instead of flooding the output.
        const PictureFitSize fit = fitPicture(pw, ph, area, area + 5);
        ASSERT_LE(fit.width, area);
        ASSERT_LE(fit.height, area + 5);
        // Below scale 1, at least one side must reach its limit exactly; at scale 1, the picture
        // keeps its own size.
        if (fit.scale < 1.0) ASSERT_TRUE(fit.width == area || fit.height == area + 5) << pw << "x" << ph << " in " << area;
        else ASSERT_TRUE(fit.width == pw && fit.height == ph);
      }
}

TEST(PictureFit, RescalingAlwaysStartsFromTheFullPicture) {
  QImage image(640, 572, QImage::Format_RGB32);
  for (int y = 0; y < 572; ++y)
    for (int x = 0; x < 640; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 3 + y) % 256));
  const Picture original(image);
  const Picture first = fitPictureInto(original, 320, 143);
  ASSERT_EQ(QSize(first.Width(), first.Height()), QSize(160, 143));
  EXPECT_EQ(QSize(fitPictureInto(original, 320, 286).Width(), fitPictureInto(original, 320, 286).Height()), QSize(320, 286));
  const Picture full = fitPictureInto(original, 1000, 683);
  // The 1000 by 683 area is larger than the picture, so it comes back at full size and must match
  // pixel for pixel; it could not if an earlier 160 by 143 result had been enlarged instead.
  EXPECT_EQ(full.image().convertToFormat(QImage::Format_RGB32), image);
  // The same inputs give the same pixels, so a repeated fit is reproducible.
  EXPECT_EQ(fitPictureInto(original, 320, 143).image(), first.image());
  EXPECT_TRUE(fitPictureInto(Picture(), 320, 143).isNull());
}

TEST(Picture, NewPicturesAreWhite32BitAndScaledCopiesStretchTheWhole) {
  const Picture blank(3, 2);
  ASSERT_EQ(blank.image().format(), QImage::Format_RGB32);
  EXPECT_EQ(blank.image().pixel(2, 1), qRgb(255, 255, 255));
  // A zero side gives a null picture rather than an empty image.
  EXPECT_TRUE(Picture(0, 5).isNull());

  QImage halves(2, 1, QImage::Format_RGB32);
  halves.setPixel(0, 0, qRgb(255, 0, 0));
  halves.setPixel(1, 0, qRgb(0, 0, 255));
  // Stretching 2 by 1 to 8 by 2: the left column takes the red pixel and the right column the blue
  // one, on both rows.
  const Picture wide = Picture(halves).scaled(8, 2);
  ASSERT_EQ(QSize(wide.Width(), wide.Height()), QSize(8, 2));
  EXPECT_EQ(wide.image().pixel(0, 1), qRgb(255, 0, 0));
  EXPECT_EQ(wide.image().pixel(7, 0), qRgb(0, 0, 255));
  EXPECT_TRUE(Picture(halves).scaled(0, 2).isNull());
}

TEST(Picture, TransparentDrawsWhiteAsTransparent) {
  QImage image(3, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 255, 255));
  // 254 is not pure white and must stay opaque, so only an exact match becomes transparent.
  image.setPixel(1, 0, qRgb(254, 255, 255));
  image.setPixel(2, 0, qRgb(0, 0, 0));
  Picture picture(image);
  EXPECT_EQ(picture.drawnImage().pixel(0, 0), qRgb(255, 255, 255));
  Picture copy = picture;
  copy.Transparent = 1;
  const QImage drawn = copy.drawnImage();
  EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
  EXPECT_EQ(drawn.pixel(1, 0), qRgb(254, 255, 255));
  EXPECT_EQ(drawn.pixel(2, 0), qRgb(0, 0, 0));
  // The copy shares the pixels, not the option.
  EXPECT_EQ(picture.Transparent, 0);
  // QImage shares pixel data between copies until one is written to, so both point at the same
  // bits while Transparent belongs to each Picture.
  EXPECT_EQ(picture.image().constBits(), copy.image().constBits());
}
