// Builds QuickDraw pictures byte by byte for the decoder tests.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QVector>
#include <cstdint>

struct PictBuilder {
  QByteArray bytes;
  bool v2 = true;

  PictBuilder& u8(int v) { bytes.append(char(v)); return *this; }
  PictBuilder& u16(int v) { return u8(v >> 8).u8(v); }
  PictBuilder& u32(uint32_t v) { return u16(int(v >> 16)).u16(int(v & 0xFFFF)); }
  PictBuilder& rect(int top, int left, int bottom, int right) { return u16(top).u16(left).u16(bottom).u16(right); }
  PictBuilder& raw(const QByteArray& data) { bytes.append(data); return *this; }
  PictBuilder& align() { if (v2 && (bytes.size() & 1)) u8(0); return *this; }
  PictBuilder& op(int code) { align(); return v2 ? u16(code) : u8(code); }

  // Size word, frame, version and (version 2) the header opcode.
  static PictBuilder start(int width, int height, bool version2 = true, int top = 0, int left = 0) {
    PictBuilder b;
    b.v2 = version2;
    b.u16(0).rect(top, left, top + height, left + width);
    if (version2) {
      b.u16(0x0011).u16(0x02FF).u16(0x0C00).u16(0xFFFF).u16(0xFFFF);
      for (int i = 0; i < 20; ++i) b.u8(0);
    } else {
      b.u8(0x11).u8(0x01);
    }
    return b;
  }
  QByteArray finish() { op(0x00FF); return bytes; }
};

// PackBits with runs of three units or more as repeats; unit 1 or 2 bytes.
inline QByteArray packBits(const QByteArray& in, int unit = 1) {
  QByteArray out;
  const int n = in.size() / unit;
  auto unitAt = [&](int i) { return in.mid(i * unit, unit); };
  int i = 0;
  while (i < n) {
    int run = 1;
    while (i + run < n && run < 128 && unitAt(i + run) == unitAt(i)) ++run;
    if (run >= 3) {
      out.append(char(1 - run));
      out.append(unitAt(i));
      i += run;
      continue;
    }
    int lit = 0;
    while (i + lit < n && lit < 128) {
      if (i + lit + 2 < n && unitAt(i + lit) == unitAt(i + lit + 1) && unitAt(i + lit) == unitAt(i + lit + 2)) break;
      ++lit;
    }
    out.append(char(lit - 1));
    out.append(in.mid(i * unit, lit * unit));
    i += lit;
  }
  return out;
}

// A packed row: its byte count (one byte for rowBytes up to 250, else two) and the data.
inline void appendPackedRow(PictBuilder& b, int rowBytes, const QByteArray& packed) {
  if (rowBytes > 250) b.u16(packed.size());
  else b.u8(packed.size());
  b.raw(packed);
}

// The fields of a pixmap from pmVersion to pmReserved.
inline void appendPixMapFields(PictBuilder& b, int packType, int pixelType, int pixelSize, int cmpCount, int cmpSize) {
  b.u16(0).u16(packType).u32(0).u32(72 << 16).u32(72 << 16);
  b.u16(pixelType).u16(pixelSize).u16(cmpCount).u16(cmpSize).u32(0).u32(0).u32(0);
}

// A DirectBitsRect of a 32-bit image, rows packed by component (packType 4) or unpacked (1).
inline void appendDirectBits(PictBuilder& b, const QImage& image, int packType = 4, int dstLeft = 0, int dstTop = 0) {
  const int w = image.width(), h = image.height();
  const int rowBytes = w * 4;
  b.op(0x009A).u32(0xFF).u16(0x8000 | rowBytes).rect(0, 0, h, w);
  appendPixMapFields(b, packType, 16, 32, 3, 8);
  b.rect(0, 0, h, w).rect(dstTop, dstLeft, dstTop + h, dstLeft + w).u16(0);
  for (int y = 0; y < h; ++y) {
    QByteArray row;
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (packType == 1) {
      for (int x = 0; x < w; ++x) row.append(char(0)).append(char(qRed(line[x]))).append(char(qGreen(line[x]))).append(char(qBlue(line[x])));
      b.raw(row);
    } else {
      for (int x = 0; x < w; ++x) row.append(char(qRed(line[x])));
      for (int x = 0; x < w; ++x) row.append(char(qGreen(line[x])));
      for (int x = 0; x < w; ++x) row.append(char(qBlue(line[x])));
      appendPackedRow(b, rowBytes, packBits(row));
    }
  }
}
