// The bitmap opcodes of QuickDraw pictures: bitmaps, indexed pixmaps and direct pixmaps.
#include <QVector>
#include <cstring>

#include "platform/picture/PictParts.h"

namespace tl::pict {

// Reads four signed 16-bit values in the order top, left, bottom, right; rect is only assigned
// once all four have been read.
bool readRect(ByteReader& r, QdRect& rect) {
  int16_t t, l, b, rt;
  if (!r.s16(t) || !r.s16(l) || !r.s16(b) || !r.s16(rt)) return false;
  rect = {t, l, b, rt};
  return true;
}

// The size word counts itself and the bounding box, so it must be at least 10; the rest of the
// region is stepped over without being read. For example, size 10 is a plain rectangle and nothing
// more is skipped.
bool readRegion(ByteReader& r, QdRect* box) {
  uint16_t size;
  QdRect bounds;
  if (!r.u16(size) || size < 10 || !readRect(r, bounds)) return false;
  if (box) *box = bounds;
  return r.skip(size - 10);
}

// Each flag byte c from 0 to 127 copies the next c+1 units literally; c from -127 to -1 repeats
// the next unit 1-c times; -128 does nothing. For example, with unit 2 and c = -3, the next 2
// bytes are written 4 times, making 8 bytes.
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
      // A repeat run that has no full unit left to repeat ends unpacking.
      if (n - in < unit) break;
      for (int i = 0; i < count && out < dstSize; ++i)
        for (int k = 0; k < unit && out < dstSize; ++k) dst[out++] = src[in + k];
      in += unit;
    }
  }
}

namespace {

// The defaults describe a plain 1-bit bitmap, which has no pixmap fields.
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
  // Bit 15 of rowBytes marks a pixmap, and the mask drops the two top flag bits. For example,
  // 0x8050 gives a pixmap with 80 bytes per row.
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

// size holds the entry count minus one, so -1 is an empty table. When flag bit 15 is set, entries
// fill in order; otherwise each entry's value picks its index. The low byte is kept, so the index
// always stays within the 256 entries that callers allocate.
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
    // Only the top 8 bits of each 16-bit component are kept.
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

// How the rows of one bitmap or pixmap are stored and what their bytes mean.
struct PixelFormat {
  int width = 0, height = 0;
  int bits = 1;
  bool direct = false;
  int packType = 0;    // direct pixels: 1 as they are, 2 three bytes, 3 16-bit packed, 4 packed planes
  int components = 3;  // direct pixels of pack type 4
  RowLayout row;
  QVector<QRgb> clut;  // indexed pixels
};

bool indexedFormat(const PixMapHeader& h, bool packedOpcode, PixelFormat& f) {
  f.width = h.bounds.width();
  f.height = h.bounds.height();
  f.bits = h.pixelSize;
  if (f.bits != 1 && f.bits != 2 && f.bits != 4 && f.bits != 8) return false;
  // A row must hold width × bits bits. For example, width 100 at 4 bits needs 400 bits, so
  // rowBytes must be at least 50.
  if (qint64(h.rowBytes) * 8 < qint64(f.width) * f.bits) return false;
  f.row.length = h.rowBytes;
  // Rows shorter than 8 bytes are stored unpacked even under a packed opcode.
  f.row.packed = packedOpcode && h.rowBytes >= 8;
  // A packed row's byte count takes two bytes when rows are longer than 250 bytes, and one
  // otherwise.
  f.row.countSize = h.rowBytes > 250 ? 2 : 1;
  return true;
}

bool directFormat(const PixMapHeader& h, PixelFormat& f) {
  f.width = h.bounds.width();
  f.height = h.bounds.height();
  f.bits = h.pixelSize;
  f.direct = true;
  if (f.bits != 16 && f.bits != 32) return false;
  f.packType = h.packType;
  // Pack type 0 means the default: pack type 4 for 32-bit pixels and 3 for 16-bit pixels.
  if (f.packType == 0) f.packType = f.bits == 32 ? 4 : 3;
  // Rows under 8 bytes are never packed.
  if (h.rowBytes < 8) f.packType = 1;
  // Pack type 2 is exempt from this check because its rows hold 3 bytes per pixel, not 4.
  if (qint64(h.rowBytes) * 8 < qint64(f.width) * f.bits && f.packType != 2) return false;
  f.components = h.cmpCount >= 4 ? 4 : 3;
  RowLayout& row = f.row;
  row.countSize = h.rowBytes > 250 ? 2 : 1;
  switch (f.packType) {
    case 1: row.length = h.rowBytes; return true;
    case 2:
      row.length = qsizetype(f.width) * 3;
      return f.bits == 32;
    case 3:
      row.length = h.rowBytes;
      row.packed = true;
      row.unit = 2;
      return f.bits == 16;
    case 4:
      // The row holds one plane per component. For example, width 100 with 3 components gives 300
      // bytes.
      row.length = qsizetype(f.width) * f.components;
      row.packed = true;
      return f.bits == 32;
    default: return false;
  }
}

// Whether the rows of this format can be in the remaining data, and the image is of sane size
// and at most maxPixels.
bool plausible(const ByteReader& r, const PixelFormat& f, qint64 maxPixels) {
  if (f.width <= 0 || f.height <= 0 || f.row.length <= 0) return false;
  const qint64 pixels = qint64(f.width) * f.height;
  // Besides maxPixels, the pixel count is capped at 16M plus 1024 pixels per byte of data left.
  // This bounds the image by the data that can describe it.
  if (pixels > maxPixels || pixels > 16LL * 1024 * 1024 + 1024LL * r.remaining()) return false;
  // The least data a row can take: its count field when packed, its full length otherwise. For
  // example, 100 packed rows with a one-byte count need at least 100 bytes.
  const qint64 perRow = f.row.packed ? f.row.countSize : f.row.length;
  return qint64(f.height) * perRow <= r.remaining();
}

// Reads the byte count of the next packed row.
bool rowCount(ByteReader& r, const RowLayout& row, uint16_t& count) {
  uint8_t small = 0;
  if (row.countSize == 2) return r.u16(count);
  if (!r.u8(small)) return false;
  count = small;
  return true;
}

bool skipRows(ByteReader& r, const PixelFormat& f) {
  // Steps over the rows without unpacking them, which leaves r just after the pixel data.
  if (!f.row.packed) return r.skip(qsizetype(f.height) * f.row.length);
  for (int y = 0; y < f.height; ++y) {
    uint16_t count;
    if (!rowCount(r, f.row, count) || !r.skip(count)) return false;
  }
  return true;
}

// Reads the next row into buf (row.length bytes).
bool readRow(ByteReader& r, const RowLayout& row, QByteArray& buf) {
  // Zero-filling first means that a packed row which unpacks short ends in zero bytes.
  buf.fill('\0', row.length);
  auto* dst = reinterpret_cast<uint8_t*>(buf.data());
  if (!row.packed) {
    if (!r.has(row.length)) return false;
    std::memcpy(dst, r.here(), size_t(row.length));
    return r.skip(row.length);
  }
  uint16_t count;
  if (!rowCount(r, row, count) || !r.has(count)) return false;
  unpackBits(r.here(), count, dst, row.length, row.unit);
  return r.skip(count);
}

void indexedRow(const PixelFormat& f, const uint8_t* src, QRgb* line) {
  const int bits = f.bits, mask = (1 << bits) - 1;
  for (int x = 0; x < f.width; ++x) {
    const int bit = x * bits;
    // Pixels are packed high bits first. For example, with 2 bits at x = 5: bit 10 is in byte 1,
    // shifted right by 8-2-2 = 4 and masked with 3.
    line[x] = f.clut[(src[bit >> 3] >> (8 - bits - (bit & 7))) & mask];
  }
}

void directRow(const PixelFormat& f, const uint8_t* s, QRgb* line) {
  const int width = f.width;
  for (int x = 0; x < width; ++x) {
    if (f.bits == 16) {
      // The 16-bit format is xRRRRRGGGGGBBBBB. Each 5-bit value becomes 8 bits by repeating its
      // top bits: 31 gives 248 | 7 = 255.
      const int v = s[2 * x] << 8 | s[2 * x + 1];
      const int red = (v >> 10) & 31, green = (v >> 5) & 31, blue = v & 31;
      line[x] = qRgb(red << 3 | red >> 2, green << 3 | green >> 2, blue << 3 | blue >> 2);
    } else if (f.packType == 1) {
      // In each 4-byte pixel, the first byte is not drawn.
      line[x] = qRgb(s[4 * x + 1], s[4 * x + 2], s[4 * x + 3]);
    } else if (f.packType == 2) {
      line[x] = qRgb(s[3 * x], s[3 * x + 1], s[3 * x + 2]);
    } else {
      const int first = f.components == 4 ? width : 0;  // the alpha plane comes first and is not drawn
      line[x] = qRgb(s[first + x], s[first + width + x], s[first + 2 * width + x]);
    }
  }
}

// The image of the rows that start at r; a null image when they are damaged.
QImage decodePixels(ByteReader r, const PixelFormat& f) {
  QImage image(f.width, f.height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  QByteArray buf;
  for (int y = 0; y < f.height; ++y) {
    if (!readRow(r, f.row, buf)) return {};
    const auto* src = reinterpret_cast<const uint8_t*>(buf.constData());
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (f.direct) directRow(f, src, line);
    else indexedRow(f, src, line);
  }
  return image;
}

}  // namespace

bool readBitsOpcode(ByteReader& r, uint16_t opcode, Layer& layer, PixelBudget& budget) {
  const bool direct = opcode == 0x9A || opcode == 0x9B;
  // Odd opcodes carry a region after the mode, which becomes the layer's clip.
  const bool withRegion = opcode & 1;
  if (direct && !r.skip(4)) return false;  // baseAddr
  PixMapHeader h;
  if (!readPixMapHeader(r, h)) return false;
  if (direct && !h.isPixMap) return false;
  PixelFormat f;
  if (!direct) {
    f.clut = QVector<QRgb>(256, qRgb(0, 0, 0));
    // In a plain bitmap, 0 bits draw white and 1 bits draw the table's default black.
    if (!h.isPixMap) f.clut[0] = qRgb(255, 255, 255);
    else if (!readColorTable(r, f.clut)) return false;
  }
  QdRect src, dst, clip;
  uint16_t mode;
  if (!readRect(r, src) || !readRect(r, dst) || !r.u16(mode)) return false;
  if (withRegion && !readRegion(r, &clip)) return false;
  if (!(direct ? directFormat(h, f) : indexedFormat(h, opcode == 0x98 || opcode == 0x99, f))) return false;
  // The declared size is paid before anything is allocated; the rows are only stepped over.
  if (!plausible(r, f, budget.left())) return false;
  // Keeps the position of the rows for decode before r steps over them.
  const ByteReader pixels = r;
  if (!skipRows(r, f)) return false;
  // The budget is charged only once the rows have been found complete.
  budget.spend(qint64(f.width) * f.height);
  layer.decode = [pixels, f](const QSize&) { return decodePixels(pixels, f); };
  layer.size = QSize(f.width, f.height);
  // src is made relative to the bitmap's bounds, so it is measured in the image's own pixels.
  layer.src = src.toRectF().translated(-h.bounds.left, -h.bounds.top);
  layer.dst = dst.toRectF();
  layer.clip = withRegion ? clip.toRectF() : QRectF();
  return true;
}

bool skipPixPat(ByteReader& r) {
  uint16_t type;
  if (!r.u16(type) || !r.skip(8)) return false;
  // Type 1 carries a pixmap with its colour table and rows, which are checked and stepped over.
  // Type 2 carries only 6 more bytes. Any other type ends after its 8-byte pattern.
  if (type == 2) return r.skip(6);
  if (type != 1) return true;
  PixMapHeader h;
  PixelFormat f;
  f.clut = QVector<QRgb>(256, qRgb(0, 0, 0));
  return readPixMapHeader(r, h) && h.isPixMap && readColorTable(r, f.clut) && indexedFormat(h, true, f) &&
         plausible(r, f, kMaxPixels) && skipRows(r, f);
}

}  // namespace tl::pict
