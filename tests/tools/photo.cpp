// Writes a JPEG of the given size for the picture tests: left half red, right half blue.
//   tl_photo WIDTH HEIGHT OUT.jpg
#include <QCoreApplication>
#include <QImage>
#include <cstring>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) return 2;
  const int w = atoi(argv[1]), h = atoi(argv[2]);
  if (w < 2 || h < 1) return 2;
  // One byte a pixel while it is made; the JPEG writer expands it a row at a time.
  QImage image(w, h, QImage::Format_Indexed8);
  if (image.isNull()) return 1;
  image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  for (int y = 0; y < h; ++y) {
    uchar* line = image.scanLine(y);
    memset(line, 0, size_t(w / 2));
    memset(line + w / 2, 1, size_t(w - w / 2));
  }
  return image.save(QString::fromLocal8Bit(argv[3]), "JPEG", 90) ? 0 : 1;
}
