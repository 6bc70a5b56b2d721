// An image encoded in one of Qt's formats, for the picture tests.
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>

inline QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}
