// Photoshop documents: the merged image that a PSD or PSB file keeps after its layers.
#include "platform/picture/PsdReader.h"

#include <QVector>
#include <cstring>

#include "platform/picture/ByteReader.h"
#include "platform/picture/PictParts.h"

namespace tl {

namespace {

enum Mode { Bitmap = 0, Grayscale = 1, Indexed = 2, RGB = 3, CMYK = 4 };

bool skipSection(ByteReader& r, bool large) {
  uint32_t high = 0, length;
  if (large && !r.u32(high)) return false;
  if (!r.u32(length) || high != 0) return false;
  return r.skip(length);
}

// PackBits rows of one channel after another, the packed size of every row of every channel
// listed up front; the first planes channels are kept.
bool readRlePlanes(ByteReader& r, bool large, int channels, int planes, int height, qsizetype rowLength,
                   QByteArray& out) {
  QVector<uint32_t> counts(qsizetype(channels) * height);
  for (auto& c : counts) {
    uint16_t small;
    if (large ? !r.u32(c) : !r.u16(small)) return false;
    if (!large) c = small;
  }
  const qint64 rows = qint64(planes) * height;
  qint64 packed = 0;
  for (qint64 i = 0; i < rows; ++i) packed += counts[i];
  // PackBits makes at most 64 times its size; more means damaged counts.
  if (packed > r.remaining() || rowLength * rows > 64 * packed) return false;
  out = QByteArray(rowLength * rows, '\0');
  auto* dst = reinterpret_cast<uint8_t*>(out.data());
  for (qint64 i = 0; i < rows; ++i) {
    if (!r.has(counts[i])) return false;
    pict::unpackBits(r.here(), counts[i], dst + i * rowLength, rowLength, 1);
    r.skip(counts[i]);
  }
  return true;
}

}  // namespace

QImage readPsd(const QByteArray& data) {
  ByteReader r(data);
  uint16_t version, channels, depth, mode;
  uint32_t height, width;
  if (!r.has(26) || std::memcmp(r.here(), "8BPS", 4) != 0) return {};
  r.skip(4);
  if (!r.u16(version) || (version != 1 && version != 2) || !r.skip(6) || !r.u16(channels) || !r.u32(height) ||
      !r.u32(width) || !r.u16(depth) || !r.u16(mode))
    return {};
  const bool large = version == 2;
  if (channels < 1 || channels > 56 || width == 0 || height == 0) return {};
  // Each side first, so that no product of the sizes below can overflow.
  if (width > pict::kMaxPixels || height > pict::kMaxPixels || qint64(width) * height > pict::kMaxPixels) return {};
  if (depth != 8 && depth != 16 && !(depth == 1 && mode == Bitmap)) return {};
  QVector<QRgb> palette(256, qRgb(0, 0, 0));
  uint32_t paletteLength;
  if (!r.u32(paletteLength) || !r.has(paletteLength)) return {};
  if (mode == Indexed && paletteLength >= 768) {
    for (int i = 0; i < 256; ++i) palette[i] = qRgb(r.here()[i], r.here()[256 + i], r.here()[512 + i]);
  }
  r.skip(paletteLength);
  if (!skipSection(r, false) || !skipSection(r, large)) return {};  // image resources, layers

  int planes;
  switch (mode) {
    case Bitmap: case Grayscale: case Indexed: planes = 1; break;
    case RGB: planes = channels >= 3 ? 3 : 0; break;
    case CMYK: planes = channels >= 4 ? 4 : 0; break;
    default: planes = 0;
  }
  if (planes == 0) return {};
  const qsizetype rowLength = depth == 1 ? (qsizetype(width) + 7) / 8 : qsizetype(width) * (depth / 8);
  uint16_t compression;
  if (!r.u16(compression) || (compression != 0 && compression != 1)) return {};
  // Only the planes drawn are kept; the RLE counts cover every channel.
  const qint64 minimum = compression == 0 ? rowLength * height * planes : qint64(height) * channels * (large ? 4 : 2);
  if (minimum > r.remaining()) return {};
  QByteArray pixels;
  if (compression == 0) {
    pixels = QByteArray(reinterpret_cast<const char*>(r.here()), rowLength * height * planes);
  } else if (!readRlePlanes(r, large, channels, planes, int(height), rowLength, pixels)) {
    return {};
  }

  QImage image(int(width), int(height), QImage::Format_RGB32);
  if (image.isNull()) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(pixels.constData());
  const qsizetype plane = rowLength * height;
  const int step = depth == 16 ? 2 : 1;  // 16-bit samples: the high byte
  for (uint32_t y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    const uint8_t* row = p + y * rowLength;
    for (uint32_t x = 0; x < width; ++x) {
      auto sample = [&](int k) { return row[k * plane + x * step]; };
      switch (mode) {
        case Bitmap: line[x] = (row[x >> 3] >> (7 - (x & 7)) & 1) ? qRgb(0, 0, 0) : qRgb(255, 255, 255); break;
        case Grayscale: line[x] = qRgb(sample(0), sample(0), sample(0)); break;
        case Indexed: line[x] = palette[sample(0)]; break;
        case RGB: line[x] = qRgb(sample(0), sample(1), sample(2)); break;
        default: {  // CMYK, stored inverted
          const int k = sample(3);
          line[x] = qRgb(sample(0) * k / 255, sample(1) * k / 255, sample(2) * k / 255);
        }
      }
    }
  }
  return image;
}

}  // namespace tl
