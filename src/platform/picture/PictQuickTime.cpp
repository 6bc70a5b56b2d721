// The QuickTime opcodes of QuickDraw pictures: an image description and compressed image data.
#include <QBuffer>
#include <QImageReader>

#include "platform/picture/PictParts.h"

namespace tl::pict {

namespace {

constexpr qsizetype kImageDescriptionSize = 86;

qint64 pixelsOf(const QSize& size) { return qint64(size.width()) * size.height(); }

// Runs use on a reader of the image in data, in the format that the codec names (else the content
// decides).
template <typename Use>
auto withReader(const QByteArray& data, const QByteArray& codec, Use use) {
  QByteArray bytes = data;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  if (codec == "jpeg") reader.setFormat("jpeg");
  else if (codec == "png ") reader.setFormat("png");
  return use(reader);
}

// The size of the image in the data as its header tells it; invalid when it does not tell.
QSize announcedSize(const QByteArray& data, const QByteArray& codec) {
  const QSize size = withReader(data, codec, [](QImageReader& reader) { return reader.size(); });
  return size.isValid() && !size.isEmpty() ? size : QSize();
}

// The image in the data, read at the size wanted where that is smaller than the size announced
// (the decoder reads at a reduced scale where it can); a null image when it does not decode.
QImage decodeImage(const QByteArray& data, const QByteArray& codec, const QSize& announced, const QSize& wanted) {
  const QSize size = wanted.isValid() && wanted.width() <= announced.width() && wanted.height() <= announced.height()
                         ? wanted
                         : announced;
  const QImage image = withReader(data, codec, [&](QImageReader& reader) {
    // The announced size is paid from the picture's budget already: Qt's own limit need not refuse it.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)));
    if (size != announced) reader.setScaledSize(size);
    return reader.read();
  });
  if (image.size() != size) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

double fixedToDouble(uint32_t v) { return int32_t(v) / 65536.0; }

}  // namespace

bool readQuickTimeOpcode(ByteReader& r, Layer& layer, bool& drawable, PixelBudget& budget) {
  drawable = false;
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
  // Measured from its header and paid before it is decoded.
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(r.here()), size);
  const QSize announced = announcedSize(data, codec);
  if (announced.isValid()) {
    if (pixelsOf(announced) > budget.left()) return false;
    drawable = true;
    budget.spend(pixelsOf(announced));
    layer.decode = [data, codec, announced](const QSize& wanted) { return decodeImage(data, codec, announced, wanted); };
    layer.size = announced;
    const QRectF whole(QPointF(0, 0), announced);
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
