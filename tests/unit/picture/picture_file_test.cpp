// Reading files as pictures: the image formats, PDF, Photoshop, QuickDraw picture files.
#include <QFile>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GifWriter.h"
#include "PictBuilder.h"
#include "platform/files/FolderItem.h"
#include "platform/picture/Picture.h"

using namespace tl;

namespace {

// Each test gets a fresh QTemporaryDir, which deletes itself and everything in it when the fixture
// is destroyed, so files written by one test never reach the next.
class PictureFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;

  QString path(const QString& name) const { return dir.filePath(name); }

  // Returns the full path so the result can go straight into openAsPicture. A failed open is only
  // a non-fatal expectation, so the path is still returned and the test carries on.
  QString write(const QString& name, const QByteArray& bytes) const {
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path(name);
  }

  // Four quadrants: red, green, blue, white.
  static QImage quadrants(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // With w = 40, columns 0 to 19 are the left half and 20 to 39 the right. With an odd
        // width, the middle column falls in the right half because w / 2 rounds down.
        const bool right = x >= w / 2, bottom = y >= h / 2;
        image.setPixel(x, y, !bottom ? (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0))
                                     : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255)));
      }
    return image;
  }

  // Colours near the quadrant centres, within tolerance for lossy formats.
  static void expectQuadrants(const Picture& picture, int w, int h, int tolerance) {
    // ASSERT_* in a void helper returns from the helper only, so the calling test goes on after a
    // size mismatch; the failure is still recorded.
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.Width(), w);
    ASSERT_EQ(picture.Height(), h);
    const QImage expected = quadrants(w, h);
    // Samples sit at the centre of each quadrant, away from the borders that lossy formats blur;
    // for 40 by 30 they are (10,7), (30,7), (10,22) and (30,22).
    for (QPoint p : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)}) {
      const QColor got = picture.image().pixelColor(p), want = expected.pixelColor(p);
      EXPECT_NEAR(got.red(), want.red(), tolerance) << p.x() << "," << p.y();
      EXPECT_NEAR(got.green(), want.green(), tolerance) << p.x() << "," << p.y();
      EXPECT_NEAR(got.blue(), want.blue(), tolerance) << p.x() << "," << p.y();
    }
  }
};

// Big-endian, high byte first; the char conversions keep only the low 16 bits, so 300 gives the
// bytes 0x01, 0x2C.
QByteArray be16(int v) { return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v)); }
// Splits the value into its upper and lower 16-bit halves and writes the upper half first.
QByteArray be32(uint32_t v) { return be16(int(v >> 16)) + be16(int(v & 0xFFFF)); }

// A Photoshop document in RGB with an alpha channel: raw or PackBits-compressed planes.
QByteArray psdBytes(const QImage& image, bool compressed, int depth = 8) {
  const int w = image.width(), h = image.height(), channels = 4;
  QByteArray out("8BPS");
  // Signature, version 1, six reserved zero bytes, channel count, then height before width, bits
  // per sample and colour mode 3, which the Photoshop format uses for RGB.
  out += be16(1) + QByteArray(6, '\0') + be16(channels) + be32(h) + be32(w) + be16(depth) + be16(3);
  // The resource section holds four bytes of filler, so a reader must skip it by its stored length
  // rather than assume it is empty.
  out += be32(0) + be32(4) + "junk" + be32(0);  // colour mode data, resources, layers
  out += be16(compressed ? 1 : 0);
  QVector<QByteArray> rows;
  // Planes are stored one after another: every row of red, then green, blue and alpha, with each
  // row packed on its own.
  for (int c = 0; c < channels; ++c)
    for (int y = 0; y < h; ++y) {
      QByteArray row;
      for (int x = 0; x < w; ++x) {
        const QRgb p = image.pixel(x, y);
        const int v = c == 0 ? qRed(p) : c == 1 ? qGreen(p) : c == 2 ? qBlue(p) : 255;
        row.append(char(v));
        // At depth 16, each sample is two bytes: the 8-bit value as the high byte and 0x7F as the
        // low byte. A reader that kept the low byte would see 127 everywhere and fail the colour
        // check.
        if (depth == 16) row.append(char(0x7F));
      }
      rows.append(compressed ? packBits(row) : row);
    }
  // Compressed data starts with a table of every packed row's byte count, two bytes each: for 6
  // rows and 4 channels that is 24 entries, ahead of all row data.
  if (compressed)
    for (const QByteArray& row : rows) out += be16(int(row.size()));
  for (const QByteArray& row : rows) out += row;
  return out;
}

}  // namespace

TEST_F(PictureFile, ReadsTheImageFormats) {
  const QImage image = quadrants(40, 30);
  const struct {
    const char* name;
    const char* format;
    int tolerance;
  } cases[] = {{"a.png", "PNG", 0}, {"a.jpg", "JPEG", 12}, {"a.tif", "TIFF", 0}, {"a.bmp", "BMP", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // supportedImageFormats lists lower-case names. A missing writer counts as a failure rather
    // than a skip, and the loop moves on to the next format.
    if (!QImageWriter::supportedImageFormats().contains(QByteArray(c.format).toLower())) {
      ADD_FAILURE() << "no writer for " << c.format << " (qt6-image-formats-plugins missing?)";
      continue;
    }
    ASSERT_TRUE(image.save(path(c.name), c.format, 95));
    expectQuadrants(openAsPicture(path(c.name)), 40, 30, c.tolerance);
  }
  // GIF bytes come from gifBytes rather than QImageWriter, so this check does not depend on a GIF
  // writer plugin.
  expectQuadrants(openAsPicture(write("a.gif", gifBytes(image))), 40, 30, 0);
}

TEST_F(PictureFile, TheContentDecidesNotTheName) {
  // A PNG saved under a .jpg name, and another with no extension, must both be read by their
  // content.
  ASSERT_TRUE(quadrants(20, 10).save(path("png inside.jpg"), "PNG"));
  expectQuadrants(openAsPicture(path("png inside.jpg")), 20, 10, 0);
  ASSERT_TRUE(quadrants(20, 10).save(path("no name ending"), "PNG"));
  expectQuadrants(openAsPicture(path("no name ending")), 20, 10, 0);
}

// GTEST_SKIP returns from the test body, so nothing below runs in a build without the PDF reader.
TEST_F(PictureFile, ReadsTheFirstPageOfAPdf) {
#ifndef TL_HAVE_POPPLER
  GTEST_SKIP() << "built without poppler";
#endif
  {
    // The braces destroy the painter before the writer, which finishes the PDF on disk before it
    // is read.
    QPdfWriter writer(path("doc.pdf"));
    writer.setResolution(72);
    // A 200 by 100 point page with no margins, so painter coordinates map straight onto the page.
    writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 100, 50), Qt::red);
    painter.fillRect(QRect(100, 0, 100, 50), Qt::green);
    painter.fillRect(QRect(0, 50, 100, 50), Qt::blue);
    painter.fillRect(QRect(100, 50, 100, 50), Qt::white);
    // The second page is all black; a reader that took any page but the first would fail every
    // colour sample.
    writer.newPage();
    painter.fillRect(QRect(0, 0, 200, 100), Qt::black);
  }
  // 72 dots per inch: one pixel per point of the first page.
  expectQuadrants(openAsPicture(path("doc.pdf")), 200, 100, 2);
}

// At 300 columns, each half of a row is 150 equal bytes, more than one 128-byte PackBits run can
// hold, so the reader must join consecutive runs.
TEST_F(PictureFile, ReadsPhotoshopDocuments) {
  const QImage image = quadrants(300, 6);
  expectQuadrants(openAsPicture(write("raw.psd", psdBytes(image, false))), 300, 6, 0);
  expectQuadrants(openAsPicture(write("rle.psd", psdBytes(image, true))), 300, 6, 0);
  expectQuadrants(openAsPicture(write("deep.psd", psdBytes(image, true, 16))), 300, 6, 0);
  // Cutting 40 bytes removes the end of the last plane; the reader must return null rather than a
  // partly filled picture.
  QByteArray truncated = psdBytes(image, true);
  truncated.chop(40);
  EXPECT_TRUE(openAsPicture(write("cut.psd", truncated)).isNull());
}

TEST_F(PictureFile, ReadsQuickDrawPictureFilesWithOrWithoutTheirHeader) {
  const QImage image = quadrants(10, 8);
  PictBuilder b = PictBuilder::start(10, 8);
  appendDirectBits(b, image);
  const QByteArray pict = b.finish();
  // The same picture data with and without a 512-byte zero header in front must both be found.
  expectQuadrants(openAsPicture(write("logo.pict", QByteArray(512, '\0') + pict)), 10, 8, 0);
  expectQuadrants(openAsPicture(write("bare.pict", pict)), 10, 8, 0);
}

TEST_F(PictureFile, EmptyDamagedOrMissingFilesGiveNull) {
  QByteArray png;
  {
    QImage image = quadrants(64, 64);
    image.save(path("whole.png"), "PNG");
    QFile f(path("whole.png"));
    f.open(QIODevice::ReadOnly);
    png = f.readAll();
  }
  EXPECT_TRUE(openAsPicture(write("empty.png", QByteArray())).isNull());
  // 5000 bytes of one repeated value, which begin no known format.
  EXPECT_TRUE(openAsPicture(write("garbage.tif", QByteArray(5000, '\x5A'))).isNull());
  EXPECT_TRUE(openAsPicture(write("text.gif", "GIF? no, just some text")).isNull());
  // The first 40 bytes of a real PNG: a valid signature and header but no image data.
  EXPECT_TRUE(openAsPicture(write("header.png", png.left(40))).isNull());
  EXPECT_TRUE(openAsPicture(write("bad.pdf", "%PDF-1.4\nnothing here")).isNull());
  EXPECT_TRUE(openAsPicture(write("bad.pict", QByteArray(512, '\0') + QByteArray("\0\0\0\0\0\0\0\0\0\0\x11\x01", 12))).isNull());
  EXPECT_TRUE(openAsPicture(path("missing.png")).isNull());
  // A folder path and a missing file both give null rather than an error.
  EXPECT_TRUE(openAsPicture(dir.path()).isNull());
}

TEST_F(PictureFile, TakesAFolderItem) {
  ASSERT_TRUE(quadrants(8, 8).save(path("item.png"), "PNG"));
  expectQuadrants(openAsPicture(FolderItem(path("item.png"))), 8, 8, 0);
  // A default FolderItem names no file and must give a null picture.
  EXPECT_TRUE(openAsPicture(FolderItem()).isNull());
}
