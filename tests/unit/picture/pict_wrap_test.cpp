// Wrapping images into QuickDraw pictures and decoding them again.
#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "GifWriter.h"
#include "ImageBytes.h"
#include "platform/picture/Pict.h"

using namespace tl;

namespace {

QImage sampleImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * y) & 0xFF));
  return image;
}

int u16(const QByteArray& b, int i) { return uint8_t(b[i]) << 8 | uint8_t(b[i + 1]); }

void expectSamePixels(const QImage& a, const QImage& b) {
  ASSERT_EQ(a.size(), b.size());
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < x.height(); ++row)
    ASSERT_EQ(0, memcmp(x.constScanLine(row), y.constScanLine(row), size_t(x.width()) * 4)) << "row " << row;
}

}  // namespace

TEST(PictWrap, LayoutIsAValidVersion2PictureWithOneQuickTimeOpcode) {
  const QImage image = sampleImage(37, 21);
  const QByteArray png = encoded(image, "PNG");
  const QByteArray pict = pictFromImageData(png, "image/png");
  ASSERT_FALSE(pict.isEmpty());
  EXPECT_EQ(u16(pict, 0), pict.size() & 0xFFFF);
  EXPECT_EQ(u16(pict, 2), 0);   // frame top
  EXPECT_EQ(u16(pict, 4), 0);   // left
  EXPECT_EQ(u16(pict, 6), 21);  // bottom
  EXPECT_EQ(u16(pict, 8), 37);  // right
  EXPECT_EQ(pict.mid(10, 4), QByteArray("\x00\x11\x02\xFF", 4));
  EXPECT_EQ(u16(pict, 14), 0x0C00);
  EXPECT_EQ(pict.size() % 2, 0);
  EXPECT_EQ(pict.right(2), QByteArray("\x00\xFF", 2));
  EXPECT_TRUE(pict.contains(QByteArray("\x82\x00", 2)));
  EXPECT_TRUE(pict.contains("png "));
  EXPECT_TRUE(pict.contains(png));  // the image bytes themselves, not re-encoded
  // Small: the image plus a fixed overhead.
  EXPECT_LT(pict.size(), png.size() + 256);
}

TEST(PictWrap, WrapThenDecodeGivesTheSameImage) {
  const QImage image = sampleImage(64, 48);
  const struct {
    const char* format;
    const char* mime;
  } cases[] = {{"PNG", "image/png"},  {"GIF", "image/gif"},   {"BMP", "image/bmp"},
               {"TIFF", "image/tiff"}, {"PNG", "image/png; charset=binary"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mime);
    const QByteArray bytes = QByteArray(c.format) == "GIF" ? gifBytes(sampleImage(10, 10)) : encoded(image, c.format);
    ASSERT_FALSE(bytes.isEmpty());
    const Picture picture = BuildPictureWithPicHandleDataMBS(pictFromImageData(bytes, c.mime));
    ASSERT_FALSE(picture.isNull());
    expectSamePixels(picture.image(), QImage::fromData(bytes));
  }
}

TEST(PictWrap, JpegIsKeptAsJpegAndDecodesLikeTheJpeg) {
  const QByteArray jpeg = encoded(sampleImage(50, 30), "JPEG", 80);
  const QByteArray pict = pictFromImageData(jpeg, "image/jpeg");
  EXPECT_TRUE(pict.contains("jpeg"));
  EXPECT_TRUE(pict.contains(jpeg));
  const Picture picture = BuildPictureWithPicHandleDataMBS(pict);
  ASSERT_FALSE(picture.isNull());
  expectSamePixels(picture.image(), QImage::fromData(jpeg, "JPEG"));
}

TEST(PictWrap, BytesUnlikeTheirTypeAreReadForWhatTheyAre) {
  const QImage image = sampleImage(10, 10);
  const QByteArray png = encoded(image, "PNG");
  const Picture picture = BuildPictureWithPicHandleDataMBS(pictFromImageData(png, "image/jpeg"));
  ASSERT_FALSE(picture.isNull());
  expectSamePixels(picture.image(), image);
}

TEST(PictWrap, PictureSizeWordIsTheLowWordOfALargePicture) {
  QImage noise(300, 300, QImage::Format_RGB32);
  QRandomGenerator rng(7);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) noise.setPixel(x, y, rng.generate() | 0xFF000000u);
  const QByteArray pict = pictFromImageData(encoded(noise, "PNG"), "image/png");
  ASSERT_GT(pict.size(), 0x10000);
  EXPECT_EQ(u16(pict, 0), pict.size() & 0xFFFF);
  expectSamePixels(BuildPictureWithPicHandleDataMBS(pict).image(), noise);
}

TEST(PictWrap, RefusesWhatCannotBeAPicture) {
  EXPECT_TRUE(pictFromImageData(QByteArray(), "image/png").isEmpty());
  EXPECT_TRUE(pictFromImageData("not an image at all", "image/png").isEmpty());
  EXPECT_TRUE(pictFromImageData("not an image at all", "image/tiff").isEmpty());
  // A PNG whose header reads but whose image data is damaged.
  QByteArray damaged = encoded(sampleImage(40, 30), "PNG");
  const qsizetype idat = damaged.indexOf("IDAT");
  ASSERT_GT(idat, 0);
  for (qsizetype i = idat + 8; i < idat + 16; ++i) damaged[i] = char(damaged[i] ^ 0x5A);
  EXPECT_TRUE(pictFromImageData(damaged, "image/png").isEmpty());
  // Wider than a picture frame can say.
  QImage wide(32768, 1, QImage::Format_RGB32);
  wide.fill(Qt::red);
  EXPECT_TRUE(pictFromImageData(encoded(wide, "PNG"), "image/png").isEmpty());
  QImage widest(32767, 1, QImage::Format_RGB32);
  widest.fill(Qt::red);
  EXPECT_FALSE(pictFromImageData(encoded(widest, "PNG"), "image/png").isEmpty());
}

TEST(PictWrap, ManyCopiesOfOneImageArePastThePictureBudget) {
  // Copies of one image of 20 million pixels in one picture: one passes; twelve are past the
  // budget of the whole picture (at the fourth) although each alone is within the limit of one image.
  QImage big(4500, 4500, QImage::Format_Mono);
  big.fill(1);
  const QByteArray pict = pictFromImageData(encoded(big, "PNG"), "image/png");
  ASSERT_FALSE(pict.isEmpty());
  const qsizetype start = pict.indexOf(QByteArray("\x82\x00", 2));
  ASSERT_GT(start, 0);
  const QByteArray opcode = pict.mid(start, pict.size() - 2 - start);  // up to the end opcode
  ASSERT_EQ(opcode.size() % 2, 0);
  auto copies = [&](const QByteArray& picture, qsizetype at, const QByteArray& op, int n) {
    QByteArray out = picture.left(at);
    for (int i = 0; i < n; ++i) out += op;
    return out + QByteArray("\x00\xFF", 2);
  };
  EXPECT_FALSE(BuildPictureWithPicHandleDataMBS(copies(pict, start, opcode, 1)).isNull());
  EXPECT_TRUE(BuildPictureWithPicHandleDataMBS(copies(pict, start, opcode, 12)).isNull());

  // Twelve copies of a small image are drawn.
  const QByteArray small = pictFromImageData(encoded(sampleImage(64, 64), "PNG"), "image/png");
  const qsizetype smallStart = small.indexOf(QByteArray("\x82\x00", 2));
  const QByteArray smallOp = small.mid(smallStart, small.size() - 2 - smallStart);
  EXPECT_FALSE(BuildPictureWithPicHandleDataMBS(copies(small, smallStart, smallOp, 12)).isNull());
}

TEST(PictWrap, ImagesPastThePictureBudgetAreRefusedByTheirHeader) {
  // The budget of one picture is 8192 x 8192 pixels; these declare one column more. Where the
  // image would decode cheaply (a 1-bit image, or a check at a reduced scale), only the header
  // can refuse it.
  QImage mono(8193, 8192, QImage::Format_Mono);
  mono.fill(0);
  QImage gray(8193, 8192, QImage::Format_Grayscale8);
  gray.fill(128);
  // A small GIF whose screen and image declare the larger size.
  QByteArray gif = gifBytes(sampleImage(4, 4));
  for (int at : {6, 0x0D + 128 * 3 + 5}) {  // logical screen, image descriptor
    gif[at] = char(8193 & 0xFF);
    gif[at + 1] = char(8193 >> 8);
    gif[at + 2] = char(8192 & 0xFF);
    gif[at + 3] = char(8192 >> 8);
  }
  // A format whose header tells no size without decoding.
  const QByteArray icns = encoded(sampleImage(32, 32), "ICNS");
  ASSERT_FALSE(icns.isEmpty());
  const struct {
    const char* mime;
    QByteArray bytes;
  } cases[] = {{"image/png", encoded(mono, "PNG")}, {"image/jpeg", encoded(gray, "JPEG", 50)},
               {"image/bmp", encoded(mono, "BMP")}, {"image/tiff", encoded(mono, "TIFF")},
               {"image/gif", gif},                  {"image/x-icns", icns}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mime);
    ASSERT_FALSE(c.bytes.isEmpty());
    EXPECT_TRUE(pictFromImageData(c.bytes, c.mime).isEmpty());
  }
  // At the budget: wrapped.
  QImage most(8192, 8192, QImage::Format_Grayscale8);
  most.fill(128);
  EXPECT_FALSE(pictFromImageData(encoded(most, "JPEG", 50), "image/jpeg").isEmpty());
}
