/*
 * Computes the size a picture takes when fitted into an area without being enlarged, then makes
 * the scaled copy at that size through Picture::scaled.
 */
#include "platform/picture/PictureFit.h"

#include <algorithm>
#include <cmath>

namespace tl {

PictureFitSize fitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  const double pw = pictureWidth, ph = pictureHeight;
  const double sx = areaWidth / pw, sy = areaHeight / ph;
  const double scale = std::min(std::min(sx, sy), 1.0);
  PictureFitSize fit;
  fit.scale = scale;
  // For a 400 by 200 picture in a 100 by 100 area: sx is 0.25 and sy is 0.5, so scale is 0.25,
  // width is exactly 100 and height is floor(50) = 50.
  fit.width = scale == sx ? areaWidth : int(std::floor(pw * scale));
  fit.height = scale == sy ? areaHeight : int(std::floor(ph * scale));
  if (scale == 1.0) {
    fit.width = pictureWidth;
    fit.height = pictureHeight;
  }
  fit.width = std::max(fit.width, 1);
  fit.height = std::max(fit.height, 1);
  return fit;
}

Picture fitPictureInto(const Picture& source, int areaWidth, int areaHeight) {
  const PictureFitSize fit = fitPicture(source.Width(), source.Height(), areaWidth, areaHeight);
  // Scale is 0 only when a side was 0 or less.
  if (fit.scale <= 0) return {};
  return source.scaled(fit.width, fit.height);
}

}  // namespace tl
