// Importing a saved clipboard of many records: reading the document, putting its flavours on the
// clipboard (in-process, no display) and reading them back by type as the capture pass does.
// The time per record should stay the same as the record count grows.
//
//   import_bench [benchmark flags]
#include "QtBenchmarkMain.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "capture/ClipdataWriter.h"
#include "capture/SavedClipboard.h"
#include "platform/clipboard/ClipboardMBS.h"

namespace {

// Four-character codes of the registry's kind: "r" and three base-36 digits.
QString code(int i) {
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  return QStringLiteral("r") + QLatin1Char(digits[i / 1296 % 36]) + QLatin1Char(digits[i / 36 % 36]) +
         QLatin1Char(digits[i % 36]);
}

QByteArray png() {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A document of `records` empty records with distinct types, a PNG first when asked.
QByteArray document(int records, bool pictureFirst) {
  std::vector<clipdata> flavours;
  if (pictureFirst) flavours.push_back({QStringLiteral("PNGf"), png()});
  for (int i = 0; i < records; ++i) flavours.push_back({code(i), QByteArray()});
  return SavedClipboard::write(flavours, [](const QByteArray& d) { return d; });
}

void import(const QByteArray& doc) {
  const SavedClipboard::Contents contents = SavedClipboard::read(doc);
  writeClipdata(contents.flavours);
  // The capture pass asks for every type it was offered.
  const tl::ClipboardMBS read;
  qsizetype bytes = 0;
  for (int i = 0; i < read.ScrapFlavorCount(); ++i) {
    const QString t = read.ScrapFlavorType(i);
    if (read.DataAvailable(t)) bytes += read.GetData(t).size();
  }
  benchmark::DoNotOptimize(bytes);
}

void BM_Import(benchmark::State& state) {
  const QByteArray doc = document(int(state.range(0)), state.range(1) != 0);
  for (auto _ : state) import(doc);
  state.counters["per_record"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Import)
    ->ArgNames({"records", "picture"})
    ->ArgsProduct({{2000, 4000, 8000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir config;  // the type registry of a fresh user
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  return runBenchmarksWithQt(argc, argv);
}
