/*
 * Sizes images from their header alone. budgetedSize rejects what the reader cannot measure and
 * what exceeds kMaxPixels, and fittedSize scales a size down into a bound.
 */
#include "platform/picture/ImageHeader.h"

#include <algorithm>
#include <cmath>

#include "platform/picture/PictParts.h"

namespace tl::pict {

QSize budgetedSize(QImageReader& reader) {
  // Asks the format's handler only: QImageReader::size() never decodes.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return {};
  // The product is taken in 64 bits, so large dimensions do not overflow int.
  if (qint64(size.width()) * size.height() > kMaxPixels) return {};
  return size;
}

QSize fittedSize(const QSize& whole, const QSize& bound) {
  if (!bound.isValid() || bound.isEmpty() || whole.isEmpty()) return whole;
  // The scale is capped at 1, so images are never enlarged: 400x200 into 100x100 gives 0.25, which
  // is 100x50.
  const double scale = std::min({double(bound.width()) / whole.width(), double(bound.height()) / whole.height(), 1.0});
  if (scale >= 1.0) return whole;
  // Each side is kept at 1 or more, so 1000x1 into 100x100 gives 100x1, where 0.1 alone would
  // round to 0.
  return QSize(std::max(1, int(std::lround(whole.width() * scale))), std::max(1, int(std::lround(whole.height() * scale))));
}

}  // namespace tl::pict
