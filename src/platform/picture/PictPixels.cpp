// The bitmap opcodes of QuickDraw pictures: bitmaps, indexed pixmaps and direct pixmaps.
#include <QVector>
#include <cstring>

#include "platform/picture/PictParts.h"

namespace tl::pict {

bool readRect(ByteReader& r, QdRect& rect) {
  int16_t t, l, b, rt;
  if (!r.s16(t) || !r.s16(l) || !r.s16(b) || !r.s16(rt)) return false;
  rect = {t, l, b, rt};
  return true;
}

bool readRegion(ByteReader& r, QdRect* box) {
  uint16_t size;
  QdRect bounds;
  if (!r.u16(size) || size < 10 || !readRect(r, bounds)) return false;
  if (box) *box = bounds;
  return r.skip(size - 10);
}

void unpackBits(const uint8_t* src, qsizetype n, uint8_t* dst, qsizetype dstSize, int unit) {
  qsizetype in = 0, out = 0;
  while (in < n && out < dstSize) {
    const int8_t c = int8_t(src[in++]);
    if (c >= 0) {
      const qsizetype len = qsizetype(c + 1) * unit;
      const qsizetype take = std::min({len, n - in, dstSize - out});
      std::memcpy(dst + out, src + in, size_t(take));
      in += len;
      out += take;
    } else if (c != -128) {
      const int count = 1 - c;
      if (n - in < unit) break;
      for (int i = 0; i < count && out < dstSize; ++i)
        for (int k = 0; k < unit && out < dstSize; ++k) dst[out++] = src[in + k];
      in += unit;
    }
  }
}

namespace {

struct PixMapHeader {
  bool isPixMap = false;
  int rowBytes = 0;
  QdRect bounds;
  int packType = 0;
  int pixelSize = 1;
  int cmpCount = 1;
};

// rowBytes, bounds and, for a pixmap, the fields from pmVersion to pmReserved.
bool readPixMapHeader(ByteReader& r, PixMapHeader& h) {
  uint16_t rowBytes;
  if (!r.u16(rowBytes) || !readRect(r, h.bounds)) return false;
  h.isPixMap = rowBytes & 0x8000;
  h.rowBytes = rowBytes & 0x3FFF;
  if (!h.isPixMap) return true;
  uint16_t version, packType, pixelType, pixelSize, cmpCount, cmpSize;
  uint32_t packSize, hRes, vRes;
  if (!r.u16(version) || !r.u16(packType) || !r.u32(packSize) || !r.u32(hRes) || !r.u32(vRes) ||
      !r.u16(pixelType) || !r.u16(pixelSize) || !r.u16(cmpCount) || !r.u16(cmpSize))
    return false;
  h.packType = packType;
  h.pixelSize = pixelSize;
  h.cmpCount = cmpCount;
  return r.skip(12);  // planeBytes, pmTable, pmReserved
}

bool readColorTable(ByteReader& r, QVector<QRgb>& clut) {
  uint32_t seed;
  uint16_t flags;
  int16_t size;
  if (!r.u32(seed) || !r.u16(flags) || !r.s16(size)) return false;
  const int count = size + 1;
  if (count < 0 || count > 256) return false;
  for (int i = 0; i < count; ++i) {
    uint16_t value, red, green, blue;
    if (!r.u16(value) || !r.u16(red) || !r.u16(green) || !r.u16(blue)) return false;
    const int index = (flags & 0x8000) ? i : (value & 0xFF);
    clut[index] = qRgb(red >> 8, green >> 8, blue >> 8);
  }
  return true;
}

// How one row of pixel data is stored.
struct RowLayout {
  qsizetype length = 0;  // unpacked bytes of a row
  bool packed = false;
  int unit = 1;          // PackBits unit
  int countSize = 1;     // size of a packed row's byte count
};

// Whether height rows of this layout can be in the remaining data, and the image is of sane size
// and at most maxPixels.
bool plausible(const ByteReader& r, const RowLayout& row, int width, int height, qint64 maxPixels) {
  if (width <= 0 || height <= 0 || row.length <= 0) return false;
  const qint64 pixels = qint64(width) * height;
  if (pixels > maxPixels || pixels > 16LL * 1024 * 1024 + 1024LL * r.remaining()) return false;
  const qint64 perRow = row.packed ? row.countSize : row.length;
  return qint64(height) * perRow <= r.remaining();
}

// Reads the next row into buf (row.length bytes).
bool readRow(ByteReader& r, const RowLayout& row, QByteArray& buf) {
  buf.fill('\0', row.length);
  auto* dst = reinterpret_cast<uint8_t*>(buf.data());
  if (!row.packed) {
    if (!r.has(row.length)) return false;
    std::memcpy(dst, r.here(), size_t(row.length));
    return r.skip(row.length);
  }
  uint16_t count = 0;
  uint8_t small = 0;
  if (row.countSize == 2 ? !r.u16(count) : !r.u8(small)) return false;
  if (row.countSize == 1) count = small;
  if (!r.has(count)) return false;
  unpackBits(r.here(), count, dst, row.length, row.unit);
  return r.skip(count);
}

bool readIndexedPixels(ByteReader& r, const PixMapHeader& h, bool packedOpcode, const QVector<QRgb>& clut,
                       qint64 maxPixels, QImage& image) {
  const int width = h.bounds.width(), height = h.bounds.height();
  const int bits = h.pixelSize;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
  if (qint64(h.rowBytes) * 8 < qint64(width) * bits) return false;
  RowLayout row;
  row.length = h.rowBytes;
  row.packed = packedOpcode && h.rowBytes >= 8;
  row.countSize = h.rowBytes > 250 ? 2 : 1;
  if (!plausible(r, row, width, height, maxPixels)) return false;
  image = QImage(width, height, QImage::Format_RGB32);
  if (image.isNull()) return false;
  QByteArray buf;
  const int mask = (1 << bits) - 1;
  for (int y = 0; y < height; ++y) {
    if (!readRow(r, row, buf)) return false;
    const auto* src = reinterpret_cast<const uint8_t*>(buf.constData());
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int bit = x * bits;
      const int index = (src[bit >> 3] >> (8 - bits - (bit & 7))) & mask;
      line[x] = clut[index];
    }
  }
  return true;
}

bool readDirectPixels(ByteReader& r, const PixMapHeader& h, qint64 maxPixels, QImage& image) {
  const int width = h.bounds.width(), height = h.bounds.height();
  const int bits = h.pixelSize;
  if (bits != 16 && bits != 32) return false;
  int packType = h.packType;
  if (packType == 0) packType = bits == 32 ? 4 : 3;
  if (h.rowBytes < 8) packType = 1;
  if (qint64(h.rowBytes) * 8 < qint64(width) * bits && packType != 2) return false;
  const int components = h.cmpCount >= 4 ? 4 : 3;
  RowLayout row;
  row.countSize = h.rowBytes > 250 ? 2 : 1;
  switch (packType) {
    case 1: row.length = h.rowBytes; break;
    case 2:
      if (bits != 32) return false;
      row.length = qsizetype(width) * 3;
      break;
    case 3:
      if (bits != 16) return false;
      row.length = h.rowBytes;
      row.packed = true;
      row.unit = 2;
      break;
    case 4:
      if (bits != 32) return false;
      row.length = qsizetype(width) * components;
      row.packed = true;
      break;
    default: return false;
  }
  if (!plausible(r, row, width, height, maxPixels)) return false;
  image = QImage(width, height, QImage::Format_RGB32);
  if (image.isNull()) return false;
  QByteArray buf;
  for (int y = 0; y < height; ++y) {
    if (!readRow(r, row, buf)) return false;
    const auto* s = reinterpret_cast<const uint8_t*>(buf.constData());
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (bits == 16) {
        const int v = s[2 * x] << 8 | s[2 * x + 1];
        const int red = (v >> 10) & 31, green = (v >> 5) & 31, blue = v & 31;
        line[x] = qRgb(red << 3 | red >> 2, green << 3 | green >> 2, blue << 3 | blue >> 2);
      } else if (packType == 1) {
        line[x] = qRgb(s[4 * x + 1], s[4 * x + 2], s[4 * x + 3]);
      } else if (packType == 2) {
        line[x] = qRgb(s[3 * x], s[3 * x + 1], s[3 * x + 2]);
      } else {
        const int first = components == 4 ? width : 0;  // the alpha plane comes first and is not drawn
        line[x] = qRgb(s[first + x], s[first + width + x], s[first + 2 * width + x]);
      }
    }
  }
  return true;
}

}  // namespace

bool readBitsOpcode(ByteReader& r, uint16_t opcode, Layer& layer, PixelBudget& budget) {
  const bool direct = opcode == 0x9A || opcode == 0x9B;
  const bool withRegion = opcode & 1;
  if (direct && !r.skip(4)) return false;  // baseAddr
  PixMapHeader h;
  if (!readPixMapHeader(r, h)) return false;
  if (direct && !h.isPixMap) return false;
  QVector<QRgb> clut(256, qRgb(0, 0, 0));
  if (!h.isPixMap) {
    clut[0] = qRgb(255, 255, 255);
  } else if (!direct && !readColorTable(r, clut)) {
    return false;
  }
  QdRect src, dst, clip;
  uint16_t mode;
  if (!readRect(r, src) || !readRect(r, dst) || !r.u16(mode)) return false;
  if (withRegion && !readRegion(r, &clip)) return false;
  const bool ok = direct ? readDirectPixels(r, h, budget.left(), layer.image)
                         : readIndexedPixels(r, h, opcode == 0x98 || opcode == 0x99, clut, budget.left(), layer.image);
  if (!ok) return false;
  budget.spend(qint64(layer.image.width()) * layer.image.height());
  layer.src = src.toRectF().translated(-h.bounds.left, -h.bounds.top);
  layer.dst = dst.toRectF();
  layer.clip = withRegion ? clip.toRectF() : QRectF();
  return true;
}

bool skipPixPat(ByteReader& r) {
  uint16_t type;
  if (!r.u16(type) || !r.skip(8)) return false;
  if (type == 2) return r.skip(6);
  if (type != 1) return true;
  PixMapHeader h;
  QVector<QRgb> clut(256, qRgb(0, 0, 0));
  QImage ignored;
  return readPixMapHeader(r, h) && h.isPixMap && readColorTable(r, clut) &&
         readIndexedPixels(r, h, true, clut, kMaxPixels, ignored);
}

}  // namespace tl::pict
