// Makes files of the desktop's kinds for the document tests, through the program's files layer:
// type and creator codes and a resource fork in the AppleDouble sidecar.
//
//   tl_docwriter PATH TYPE CREATOR [RESTYPE:ID=SOURCE ...]
//   SOURCE: @FILE (its bytes) | pict@FILE (a QuickDraw picture wrapping that PNG file) | TEXT
//   TYPE or CREATOR "-" leaves that code unset. The file is created empty when missing; with
//   resources given, its resource fork holds exactly those, in that order.
//
//   tl_docwriter --jpeg PICTURE OUT   writes the picture as a JPEG file
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "platform/files/Files.h"
#include "platform/picture/Pict.h"

namespace {

int fail(const QString& message) {
  std::fprintf(stderr, "tl_docwriter: %s\n", qPrintable(message));
  return 1;
}

bool readFile(const QString& path, QByteArray* bytes) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *bytes = f.readAll();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 3 && args[0] == QLatin1String("--jpeg"))
    return QImage(args[1]).save(args[2], "JPEG") ? 0 : fail("cannot convert " + args[1]);
  if (args.size() < 3) return fail("usage: tl_docwriter PATH TYPE CREATOR [RESTYPE:ID=SOURCE ...]");
  const tl::FolderItem item(args[0]);
  try {
    if (!item.Exists()) tl::writeFileAtomically(item.AbsolutePath(), QByteArray());
    if (args.size() > 3) {
      std::unique_ptr<tl::ResourceFork> fork = item.CreateResourceFork();
      for (const QString& resource : args.mid(3)) {
        const qsizetype colon = resource.indexOf(u':'), equals = resource.indexOf(u'=');
        if (colon != 4 || equals < colon) return fail("bad resource " + resource);
        const QString source = resource.mid(equals + 1);
        QByteArray data;
        if (source.startsWith(u'@')) {
          if (!readFile(source.mid(1), &data)) return fail("cannot read " + source);
        } else if (source.startsWith(QLatin1String("pict@"))) {
          QByteArray png;
          if (!readFile(source.mid(5), &png)) return fail("cannot read " + source);
          data = tl::pictFromImageData(png, "image/png");
          if (data.isEmpty()) return fail("not a PNG: " + source);
        } else {
          data = source.toUtf8();
        }
        fork->AddResource(data, resource.left(4), resource.mid(5, equals - 5).toInt(), QString());
      }
      fork->Close();
    }
    if (args[1] != QLatin1String("-") && !item.setMacType(args[1])) return fail("cannot set the type");
    if (args[2] != QLatin1String("-") && !item.setMacCreator(args[2])) return fail("cannot set the creator");
  } catch (const tl::IOError& e) {
    return fail(QString::fromUtf8(e.what()));
  }
  return 0;
}
