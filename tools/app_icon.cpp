// Build tool: makes the program's desktop icon from its logo.
//   tl_appicon <logo file> <output.png> <size>
// The logo (white drawn as transparent) is scaled into a square icon of size x size pixels,
// centred, keeping its proportions.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>

#include "platform/picture/Picture.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int size = args.size() == 4 ? args[3].toInt() : 0;
  if (size <= 0) {
    std::fprintf(stderr, "usage: tl_appicon logo output.png size\n");
    return 1;
  }
  tl::Picture logo = tl::openAsPicture(args[1]);
  if (logo.isNull()) {
    std::fprintf(stderr, "tl_appicon: cannot read the logo %s\n", qPrintable(args[1]));
    return 1;
  }
  logo.Transparent = 1;
  const QImage drawn = logo.drawnImage().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);

  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.drawImage((size - drawn.width()) / 2, (size - drawn.height()) / 2, drawn);
  p.end();

  QSaveFile out(args[2]);
  if (!out.open(QIODevice::WriteOnly) || !icon.save(&out, "PNG") || !out.commit()) {
    std::fprintf(stderr, "tl_appicon: cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}
