// The QuickTime opcodes of QuickDraw pictures: an image description and compressed image data.
#include <QBuffer>
#include <QImageReader>

#include "platform/picture/PictParts.h"

namespace tl::pict {

namespace {

constexpr qsizetype kImageDescriptionSize = 86;

qint64 pixelsOf(const QSize& size) { return qint64(size.width()) * size.height(); }

// The image in the data; a null image when it cannot be decoded. overBudget tells that it has
// more pixels than maxPixels (known from its header before decoding when the format tells).
QImage decodeImage(const uint8_t* data, qsizetype size, const QByteArray& codec, qint64 maxPixels, bool& overBudget) {
  overBudget = false;
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), size);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  if (codec == "jpeg") reader.setFormat("jpeg");
  else if (codec == "png ") reader.setFormat("png");
  const QSize announced = reader.size();
  if (announced.isValid() && pixelsOf(announced) > maxPixels) {
    overBudget = true;
    return {};
  }
  QImage image = reader.read();
  if (image.isNull()) return {};
  if (pixelsOf(image.size()) > maxPixels) {
    overBudget = true;
    return {};
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

double fixedToDouble(uint32_t v) { return int32_t(v) / 65536.0; }

}  // namespace

bool readQuickTimeOpcode(ByteReader& r, Layer& layer, bool& decoded, PixelBudget& budget) {
  decoded = false;
  uint32_t length;
  if (!r.u32(length) || !r.has(length)) return false;
  const qsizetype end = r.pos() + length;
  // The fields up to the image description; anything damaged inside only loses this image.
  auto skipRest = [&] { return r.seek(end); };
  uint16_t version, mode;
  uint32_t matrix[9], matteSize, accuracy, maskSize;
  QdRect matteRect, srcRect;
  if (!r.u16(version)) return skipRest();
  for (auto& m : matrix)
    if (!r.u32(m)) return skipRest();
  if (!r.u32(matteSize) || !readRect(r, matteRect) || !r.u16(mode) || !readRect(r, srcRect) || !r.u32(accuracy) ||
      !r.u32(maskSize))
    return skipRest();
  if (qint64(matteSize) + maskSize > end - r.pos() || !r.skip(qsizetype(matteSize) + maskSize)) return skipRest();
  const qsizetype description = r.pos();
  uint32_t idSize, dataSize;
  if (!r.has(kImageDescriptionSize) || end - description < kImageDescriptionSize) return skipRest();
  r.u32(idSize);
  const QByteArray codec(reinterpret_cast<const char*>(r.here()), 4);
  r.seek(description + 44);
  r.u32(dataSize);
  if (idSize < kImageDescriptionSize || idSize > quint64(end - description)) return skipRest();
  const qsizetype dataStart = description + idSize;
  qsizetype size = end - dataStart;
  if (dataSize > 0 && dataSize < quint64(size)) size = dataSize;
  r.seek(dataStart);
  bool overBudget = false;
  layer.image = decodeImage(r.here(), size, codec, budget.left(), overBudget);
  if (overBudget) return false;
  if (!layer.image.isNull()) {
    decoded = true;
    budget.spend(pixelsOf(layer.image.size()));
    const QRectF whole(0, 0, layer.image.width(), layer.image.height());
    QRectF src = srcRect.toRectF().intersected(whole);
    if (src.isEmpty()) src = whole;
    double sx = fixedToDouble(matrix[0]), sy = fixedToDouble(matrix[4]);
    if (sx <= 0 || sy <= 0) sx = sy = 1;
    const double tx = fixedToDouble(matrix[6]), ty = fixedToDouble(matrix[7]);
    layer.src = src;
    layer.dst = QRectF(src.left() * sx + tx, src.top() * sy + ty, src.width() * sx, src.height() * sy);
    layer.clip = QRectF();
  }
  return skipRest();
}

}  // namespace tl::pict
