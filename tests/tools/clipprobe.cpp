// Test probe of the clipboard layer: starts the service and prints every snapshot it sees, one
// JSON line each; or writes flavours through tl::Clipboard and keeps serving them.
//
//   tl_clipprobe watch [--count N] [--seconds S] [--keep]
//   tl_clipprobe write [--seconds S] [--text STRING] [--picture FILE] [TYPE=SOURCE ...]
//       SOURCE: @FILE | text:STRING | hex:HEXBYTES | gen:SIZE (K or M; byte i is i % 251)
// Each line: {"token":T,"ms":since start,"rss_kb":..,"hwm_kb":..,"flavours":[{"type","size","capacity","sha256","head"}]}
// "write" prints {"written":T} after its writes, then the snapshots that follow.
// --keep holds every snapshot (to measure memory per snapshot).
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardService.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

long statusKb(const char* key) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
  return -1;
}

QByteArray sourceData(const QString& source) {
  if (source.startsWith('@')) {
    QFile f(source.mid(1));
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(source.mid(1)));
    return f.readAll();
  }
  if (source.startsWith("text:")) return source.mid(5).toUtf8();
  if (source.startsWith("hex:")) return QByteArray::fromHex(source.mid(4).toLatin1());
  if (source.startsWith("gen:")) {
    QString n = source.mid(4);
    qint64 mult = 1;
    if (n.endsWith('K', Qt::CaseInsensitive)) mult = 1024;
    if (n.endsWith('M', Qt::CaseInsensitive)) mult = 1024 * 1024;
    if (mult > 1) n.chop(1);
    QByteArray out(n.toLongLong() * mult, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i) out[i] = char(i % 251);
    return out;
  }
  qFatal("unknown source %s", qPrintable(source));
}

void printSnapshot(const tl::ClipSnapshot& s, qint64 ms) {
  QByteArray line = "{\"token\":" + QByteArray::number(s.token) + ",\"ms\":" + QByteArray::number(ms) +
                    ",\"rss_kb\":" + QByteArray::number(statusKb("VmRSS:")) +
                    ",\"hwm_kb\":" + QByteArray::number(statusKb("VmHWM:")) + ",\"flavours\":[";
  for (size_t i = 0; i < s.flavours.size(); ++i) {
    const tl::ClipFlavour& f = s.flavours[i];
    if (i) line += ',';
    QByteArray type = f.type.toUtf8();
    type.replace('\\', "\\\\").replace('"', "\\\"");
    line += "{\"type\":\"" + type + "\",\"size\":" + QByteArray::number(f.data.size()) +
            ",\"capacity\":" + QByteArray::number(f.data.capacity()) + ",\"sha256\":\"" +
            QCryptographicHash::hash(f.data, QCryptographicHash::Sha256).toHex() + "\",\"head\":\"" +
            f.data.left(32).toHex() + "\"}";
  }
  line += "]}\n";
  std::fputs(line.constData(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty() || (args[0] != "watch" && args[0] != "write")) {
    std::fprintf(stderr, "usage: tl_clipprobe watch|write [options]\n");
    return 2;
  }
  int count = -1;
  double seconds = -1;
  bool keep = false;
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--count" && i + 1 < args.size()) count = args[++i].toInt();
    else if (args[i] == "--seconds" && i + 1 < args.size()) seconds = args[++i].toDouble();
    else if (args[i] == "--keep") keep = true;
  }

  QElapsedTimer clock;
  clock.start();
  tl::ClipboardService& service = tl::ClipboardService::instance();
  service.start();

  if (args[0] == "write") {
    tl::Clipboard c;
    for (int i = 1; i < args.size(); ++i) {
      const QString a = args[i];
      if (a == "--count" || a == "--seconds") {
        ++i;
      } else if (a == "--text" && i + 1 < args.size()) {
        c.SetText(args[++i]);
      } else if (a == "--picture" && i + 1 < args.size()) {
        c.SetPicture(QImage(args[++i]));
      } else if (a.contains('=') && !a.startsWith("--")) {
        static const QRegularExpression source("=(@|text:|hex:|gen:)");
        const qsizetype eq = a.indexOf(source);
        c.AddRawData(sourceData(a.mid(eq + 1)), a.left(eq));
      }
    }
    c.Close();
    std::printf("{\"written\":%u}\n", service.token());
    std::fflush(stdout);
  }

  std::vector<tl::ClipSnapshotPtr> kept;
  uint32_t seen = args[0] == "write" ? service.token() : 0;
  int printed = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const tl::ClipSnapshotPtr s = service.current();
    if (s->token != seen) {
      seen = s->token;
      if (keep) kept.push_back(s);
      printSnapshot(*s, clock.elapsed());
      if (count > 0 && ++printed >= count) app.quit();
    }
  });
  poll.start(2);
  if (seconds > 0) QTimer::singleShot(int(seconds * 1000), &app, &QCoreApplication::quit);
  const int rc = app.exec();
  service.stop();
  return rc;
}
