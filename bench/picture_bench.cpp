// The picture readers on hostile and on everyday input: what refusing a picture past the pixel
// budget costs, what wrapping a screenshot into a "PICT" flavour costs, and what a large photo
// costs a clipboard window.
//
//   picture_bench [benchmark flags]
//
// peak_MB: how far the process's peak memory (VmHWM) rose above its memory at the start of the run.
#include "QtBenchmarkMain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <fstream>
#include <string>

#include "platform/picture/Pict.h"

namespace {

// A field of /proc/self/status in KB.
double statusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1));
  return 0;
}

// Starts a peak measurement: VmHWM is set back to the current VmRSS.
double startPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return statusKb("VmRSS");
}

void reportPeak(benchmark::State& state, double startKb) { state.counters["peak_MB"] = (statusKb("VmHWM") - startKb) / 1024; }

QByteArray testData(const char* name) {
  QFile f(QStringLiteral(TL_TEST_DATA "/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing test data %s", name);
  return f.readAll();
}

// Something like a screenshot: flat areas, coloured boxes and lines of text.
QImage screenshot(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  QRandomGenerator rng(1);
  for (int i = 0; i < 2000; ++i)
    p.fillRect(rng.bounded(width), rng.bounded(height), rng.bounded(300), rng.bounded(40), QColor::fromRgb(rng.generate()));
  const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 ").repeated(width / 300 + 1);
  for (int y = 16; y < height; y += 16) p.drawText(0, y, line);
  return image;
}

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// 40 bitmaps of 65535 x 256 pixels: refused at the budget of the whole picture.
void BM_RefusedPicture(benchmark::State& state) {
  const QByteArray pict = testData("picture-40-bitmaps.pict");
  const double start = startPeak();
  for (auto _ : state) {
    const tl::Picture picture = tl::BuildPictureWithPicHandleDataMBS(pict);
    if (!picture.isNull()) state.SkipWithError("the picture was not refused");
  }
  reportPeak(state, start);
}
BENCHMARK(BM_RefusedPicture)->Unit(benchmark::kMillisecond);

// Wrapping a screenshot of width x 9/16 width as PNG (0) or JPEG (1), as the clipboard does.
void BM_WrapScreenshot(benchmark::State& state) {
  const int width = int(state.range(0));
  const bool jpeg = state.range(1) != 0;
  const QByteArray bytes = encoded(screenshot(width, width * 9 / 16), jpeg ? "JPEG" : "PNG");
  const QByteArray mime = jpeg ? "image/jpeg" : "image/png";
  const double start = startPeak();
  for (auto _ : state) {
    const QByteArray pict = tl::pictFromImageData(bytes, mime);
    if (pict.isEmpty()) state.SkipWithError("not wrapped");
  }
  reportPeak(state, start);
}
BENCHMARK(BM_WrapScreenshot)->ArgNames({"width", "jpeg"})->ArgsProduct({{1920, 3840}, {0, 1}})->Unit(benchmark::kMillisecond);

// The progressive JPEG of 551 bytes that declares 32767 x 32767 pixels: offered as a picture
// (wrapped as the clipboard does, 0) or opened as a file (1). Refused by its header.
void BM_RefusedHugeJpeg(benchmark::State& state) {
  const QByteArray jpeg = testData("progressive-jpeg-huge-sides.jpg");
  const bool file = state.range(0) != 0;
  const double start = startPeak();
  for (auto _ : state) {
    const bool refused = file ? tl::openAsPicture(QStringLiteral(TL_TEST_DATA "/progressive-jpeg-huge-sides.jpg")).isNull()
                              : tl::pictFromImageData(jpeg, "image/jpeg").isEmpty();
    if (!refused) state.SkipWithError("the picture was not refused");
  }
  reportPeak(state, start);
}
BENCHMARK(BM_RefusedHugeJpeg)->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A photo of 8000 x 6000 pixels (48 million; a baseline JPEG, 0, or a progressive one, 1) as a
// clipboard window takes it: wrapped into a "PICT" flavour, then decoded for a 1920 x 1080 screen.
// held_MB: the picture that the window keeps.
void BM_PhotoForTheScreen(benchmark::State& state) {
  const bool progressive = state.range(0) != 0;
  QByteArray jpeg;
  {
    QImage photo(8000, 6000, QImage::Format_RGB888);
    QRandomGenerator rng(3);
    for (int y = 0; y < photo.height(); ++y) {
      uchar* line = photo.scanLine(y);
      for (int x = 0; x < photo.width(); ++x) {
        const int grain = int(rng.bounded(24));
        line[3 * x] = uchar(x * 200 / photo.width() + grain);
        line[3 * x + 1] = uchar(y * 200 / photo.height() + grain);
        line[3 * x + 2] = uchar(((x / 97) ^ (y / 89)) & 0x7F) + uchar(grain);
      }
    }
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(photo)) qFatal("could not write the photo");
  }
  const double start = startPeak();
  qint64 held = 0;
  for (auto _ : state) {
    const QByteArray pict = tl::pictFromImageData(jpeg, "image/jpeg");
    const tl::Picture picture = tl::BuildPictureWithPicHandleDataMBS(pict, QSize(1920, 1080));
    if (picture.isNull()) state.SkipWithError("not drawn");
    held = picture.image().sizeInBytes();
  }
  reportPeak(state, start);
  state.counters["held_MB"] = double(held) / (1024 * 1024);
  state.counters["jpeg_MB"] = double(jpeg.size()) / (1024 * 1024);
}
BENCHMARK(BM_PhotoForTheScreen)->ArgName("progressive")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return runBenchmarksWithQt(argc, argv);
}
