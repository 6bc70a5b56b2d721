// Wraps PNG or JPEG bytes into a version 2 QuickDraw picture with one QuickTime-compressed opcode.
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "platform/picture/ImageHeader.h"
#include "platform/picture/Pict.h"

namespace tl {

namespace {

class BigEndianWriter {
 public:
  QByteArray bytes;
  void u16(uint16_t v) {
    bytes.append(char(v >> 8));
    bytes.append(char(v));
  }
  void u32(uint32_t v) {
    u16(uint16_t(v >> 16));
    u16(uint16_t(v));
  }
  void rect(int top, int left, int bottom, int right) {
    u16(uint16_t(top));
    u16(uint16_t(left));
    u16(uint16_t(bottom));
    u16(uint16_t(right));
  }
  void raw(const QByteArray& data) { bytes.append(data); }
};

struct Payload {
  QByteArray data;
  QByteArray codec;  // QuickTime compressor type
  QByteArray name;
  int depth = 32;
  QSize size;
};

QByteArray cleanMimeType(const QByteArray& mimeType) {
  QByteArray type = mimeType;
  const qsizetype semicolon = type.indexOf(';');
  if (semicolon >= 0) type.truncate(semicolon);
  return type.trimmed().toLower();
}

// PNG and JPEG are kept as they are, once all their data is known to decode (read through at the
// smallest size, which allocates next to nothing); any other image is converted to PNG. The size
// that the header declares is paid from the budget of one picture before anything is decoded.
bool payloadFor(const QByteArray& bytes, const QByteArray& mimeType, Payload& out) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  // The content decides; the type names the format only where the content does not tell.
  QByteArray format = QImageReader::imageFormat(&buffer);
  if (format.isEmpty()) {
    const QByteArray type = cleanMimeType(mimeType);
    if (type.startsWith("image/")) format = type.mid(6);
  }
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  if (format.isEmpty() || !reader.canRead()) return false;
  const QSize size = pict::budgetedSize(reader);
  if (!size.isValid()) return false;
  format = reader.format();
  if (format == "png" || format == "jpeg" || format == "jpg") {
    reader.setScaledSize(QSize(1, 1));
    if (reader.read().isNull()) return false;
    if (format == "png") out = {bytes, "png ", "PNG", 32, size};
    else out = {bytes, "jpeg", "Photo - JPEG", 24, size};
    return true;
  }
  const QImage image = reader.read();
  if (image.isNull()) return false;
  QByteArray png;
  QBuffer pngBuffer(&png);
  pngBuffer.open(QIODevice::WriteOnly);
  if (!QImageWriter(&pngBuffer, "png").write(image)) return false;
  out = {png, "png ", "PNG", 32, image.size()};
  return true;
}

void writeImageDescription(BigEndianWriter& w, const Payload& p) {
  w.u32(86);
  w.raw(p.codec);
  w.u32(0);           // reserved
  w.u16(0);           // reserved
  w.u16(0);           // data reference index
  w.u16(0);           // version
  w.u16(0);           // revision level
  w.raw("appl");      // vendor
  w.u32(0);           // temporal quality
  w.u32(0x200);       // spatial quality: normal
  w.u16(uint16_t(p.size.width()));
  w.u16(uint16_t(p.size.height()));
  w.u32(72u << 16);   // horizontal resolution
  w.u32(72u << 16);   // vertical resolution
  w.u32(uint32_t(p.data.size()));
  w.u16(1);           // frame count
  QByteArray name(32, '\0');
  name[0] = char(p.name.size());
  name.replace(1, p.name.size(), p.name);
  w.raw(name);
  w.u16(uint16_t(p.depth));
  w.u16(0xFFFF);      // no colour table
}

}  // namespace

QByteArray pictFromImageData(const QByteArray& imageBytes, const QByteArray& mimeType) {
  Payload p;
  if (imageBytes.isEmpty() || !payloadFor(imageBytes, mimeType, p)) return {};
  const int width = p.size.width(), height = p.size.height();
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return {};

  BigEndianWriter w;
  w.u16(0);  // picture size, filled in below
  w.rect(0, 0, height, width);
  w.u16(0x0011);
  w.u16(0x02FF);
  // Extended version 2 header: 72 dpi, source rectangle.
  w.u16(0x0C00);
  w.u16(0xFFFE);
  w.u16(0);
  w.u32(72u << 16);
  w.u32(72u << 16);
  w.rect(0, 0, height, width);
  w.u32(0);
  // Clip region: the frame.
  w.u16(0x0001);
  w.u16(10);
  w.rect(0, 0, height, width);

  BigEndianWriter qt;
  qt.u16(0);  // version
  const uint32_t matrix[9] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
  for (uint32_t m : matrix) qt.u32(m);
  qt.u32(0);                  // matte size
  qt.rect(0, 0, 0, 0);        // matte rectangle
  qt.u16(0x0040);             // transfer mode: dither copy
  qt.rect(0, 0, height, width);
  qt.u32(0x200);              // accuracy: normal
  qt.u32(0);                  // mask region size
  writeImageDescription(qt, p);
  qt.raw(p.data);

  w.u16(0x8200);
  w.u32(uint32_t(qt.bytes.size()));
  w.raw(qt.bytes);
  if (w.bytes.size() & 1) w.bytes.append('\0');
  w.u16(0x00FF);

  const uint16_t size = uint16_t(w.bytes.size() & 0xFFFF);
  w.bytes[0] = char(size >> 8);
  w.bytes[1] = char(size);
  return w.bytes;
}

}  // namespace tl
