/*
 * Creates white-filled pictures and derives new images from one: a drawn form with white made
 * transparent, only when Transparent is 1, and a stretched copy painted over a fresh white
 * picture.
 */
#include "platform/picture/Picture.h"

#include <QPainter>

namespace tl {

Picture::Picture(int width, int height) {
  if (width <= 0 || height <= 0) return;
  image_ = QImage(width, height, QImage::Format_RGB32);
  if (!image_.isNull()) image_.fill(Qt::white);
}

QImage Picture::drawnImage() const {
  if (Transparent != 1 || image_.isNull()) return image_;
  QImage out = image_.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    // The mask ignores alpha, so every white pixel becomes 0, which is fully transparent.
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu) line[x] = 0;
  }
  return out;
}

Picture Picture::scaled(int width, int height) const {
  Picture result(width, height);
  if (result.isNull() || isNull()) return result;
  QPainter painter(&result.image_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(0, 0, width, height), image_);
  return result;
}

}  // namespace tl
