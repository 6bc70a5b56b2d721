// A GIF writer for tests (Qt reads GIF but does not write it): at most 128 colours, every pixel
// an 8-bit LZW literal with a clear code before the table would grow.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QVector>

inline QByteArray gifBytes(const QImage& image) {
  QVector<QRgb> palette;
  QVector<int> indexes;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) | 0xFF000000u;
      int i = int(palette.indexOf(c));
      if (i < 0) {
        if (palette.size() == 128) return {};
        i = int(palette.size());
        palette.append(c);
      }
      indexes.append(i);
    }
  auto le16 = [](QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
  QByteArray out("GIF89a");
  le16(out, image.width());
  le16(out, image.height());
  out.append(char(0xE6)).append('\0').append('\0');
  for (int i = 0; i < 128; ++i) {
    const QRgb c = i < palette.size() ? palette[i] : 0;
    out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
  }
  out.append(',');
  le16(out, 0);
  le16(out, 0);
  le16(out, image.width());
  le16(out, image.height());
  out.append('\0').append(char(7));
  QByteArray codes;
  for (int i = 0; i < indexes.size(); ++i) {
    if (i % 100 == 0) codes.append(char(128));  // clear
    codes.append(char(indexes[i]));
  }
  codes.append(char(129));  // end of information
  for (int i = 0; i < codes.size(); i += 255) {
    const QByteArray block = codes.mid(i, 255);
    out.append(char(block.size())).append(block);
  }
  out.append('\0').append(';');
  return out;
}
