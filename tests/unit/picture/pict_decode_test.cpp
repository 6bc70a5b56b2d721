// Decoding the bitmap opcodes of hand-built QuickDraw pictures.
#include <cstring>
#include <string>
#include <gtest/gtest.h>

#include "ImageBytes.h"
#include "PictBuilder.h"
#include "platform/picture/Pict.h"

using namespace tl;

namespace {

// Red rises 40 per column and green 60 per row, both wrapping at 256 (x = 7 gives red 280 & 0xFF =
// 24). Blue is 200 on the left half and 10 on the right. For w = 23 the blue plane holds runs of
// 11 and 12 equal bytes while red varies, so packed rows get both repeats and literals.
QImage gradient(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((x * 40) & 0xFF, (y * 60) & 0xFF, x < w / 2 ? 200 : 10));
  return image;
}

// Only the low 24 bits are compared, so alpha never matters. The ASSERTs leave this helper at the
// first differing pixel and report its x,y.
void expectPixels(const Picture& picture, const QImage& expected) {
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(picture.image().size(), expected.size());
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      ASSERT_EQ(picture.image().pixel(x, y) & 0xFFFFFF, expected.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

// An 8-bit indexed PackBitsRect (or BitsRect) with a four-colour table; pixel = (x + y) % 4.
QByteArray indexedPicture(int w, int h, int opcode, int rowBytes, bool deviceTable) {
  // A version 2 picture whose frame is exactly w x h.
  PictBuilder b = PictBuilder::start(w, h);
  // The high bit of rowBytes marks a pixmap rather than a 1-bit bitmap.
  b.op(opcode).u16(0x8000 | rowBytes).rect(0, 0, h, w);
  // Pack type 0, pixel type 0 (indexed), 8 bits per pixel, one component of 8 bits.
  appendPixMapFields(b, 0, 0, 8, 1, 8);
  // The colour table header: seed, flags (0x8000 for a device table), then the entry count less
  // one, so 3 means four entries.
  b.u32(0).u16(deviceTable ? 0x8000 : 0).u16(3);
  const int colours[4][3] = {{0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0, 0, 0xFFFF}, {0x8080, 0x8080, 0x8080}};
  for (int i = 0; i < 4; ++i) {
    // A table that is not a device table names each entry's index in its value field.
    const int index = deviceTable ? 0 : 3 - i;
    // Without a device table the entries are written in reverse. The decoder must place each by
    // its value field: i = 0 writes index 3 with grey. With a device table the value is 0 and the
    // position gives the index.
    const int c = deviceTable ? i : 3 - i;
    b.u16(index).u16(colours[c][0]).u16(colours[c][1]).u16(colours[c][2]);
  }
  // Source and destination rects both cover the whole image, then transfer mode 0.
  b.rect(0, 0, h, w).rect(0, 0, h, w).u16(0);
  for (int y = 0; y < h; ++y) {
    // The row is padded to rowBytes with zeros. For w = 5 and rowBytes 6 one padding byte follows
    // the pixels.
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < w; ++x) row[x] = char((x + y) % 4);
    // Only PackBitsRect rows of 8 bytes or more are packed. Shorter rows and all BitsRect rows go
    // out raw.
    if (opcode == 0x98 && rowBytes >= 8) appendPackedRow(b, rowBytes, packBits(row));
    else b.raw(row);
  }
  return b.finish();
}

QImage indexedExpected(int w, int h) {
  // This lists the table in index order. 0x8080 components come out as 0x80.
  const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0x80, 0x80, 0x80)};
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, colours[(x + y) % 4]);
  return image;
}

// A 1-bit bitmap (no pixmap): a checkerboard of 2-pixel squares, black where set.
QByteArray bitmapPicture(int w, int h, int opcode, bool version2) {
  // Bits per row rounded up to whole 16-bit words: w = 70 gives 5 words, so 10 bytes; w = 30 gives
  // 4 bytes.
  const int rowBytes = ((w + 15) / 16) * 2;
  PictBuilder b = PictBuilder::start(w, h, version2);
  // rowBytes without the high bit makes this a bitmap. Bounds, source and destination rects
  // follow, then mode 0.
  b.op(opcode).u16(rowBytes).rect(0, 0, h, w).rect(0, 0, h, w).rect(0, 0, h, w).u16(0);
  // PackBitsRgn carries a mask region: a size word of 10 and its bounding rect, so the region is a
  // plain rectangle.
  if (opcode == 0x99) b.u16(10).rect(0, 0, h, w);
  for (int y = 0; y < h; ++y) {
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < w; ++x)
      if (((x / 2) + (y / 2)) % 2) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    // The mask matches both 0x98 and 0x99. w = 70 (10 bytes) is packed; w = 30 (4 bytes) is raw.
    if ((opcode & ~1) == 0x98 && rowBytes >= 8) appendPackedRow(b, rowBytes, packBits(row));
    else b.raw(row);
  }
  return b.finish();
}

QImage checkerboard(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, ((x / 2) + (y / 2)) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return image;
}

}  // namespace

TEST(PictDecode, DirectBitsRectPackedAndUnpacked) {
  // appendDirectBits writes component planes through PackBits for anything but 1. Case 0 sends the
  // same rows as 4, but its pixmap says pack type 0.
  for (int packType : {4, 1, 0}) {
    SCOPED_TRACE(packType);
    const QImage image = gradient(23, 9);
    PictBuilder b = PictBuilder::start(23, 9);
    appendDirectBits(b, image, packType);
    expectPixels(BuildPictureWithPicHandleDataMBS(b.finish()), image);
  }
}

TEST(PictDecode, DirectBitsRectOf16BitPixels) {
  const int w = 12, h = 5, rowBytes = w * 2;
  PictBuilder b = PictBuilder::start(w, h);
  // rowBytes is 2 bytes per pixel with the pixmap bit set.
  b.op(0x9A).u32(0xFF).u16(0x8000 | rowBytes).rect(0, 0, h, w);
  // Pack type 3 with 16-bit pixels of three 5-bit components.
  appendPixMapFields(b, 3, 16, 16, 3, 5);
  b.rect(0, 0, h, w).rect(0, 0, h, w).u16(0);
  QImage expected(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    QByteArray row;
    for (int x = 0; x < w; ++x) {
      const int r = x < 6 ? 31 : 0, g = y * 7 % 32, bl = 16;
      // The pixel is x-1-5-5-5, with red at bit 10 and blue in the low five bits.
      const int v = r << 10 | g << 5 | bl;
      row.append(char(v >> 8)).append(char(v));
      // Five bits widen to eight by repeating their top bits: 31 gives 248 | 7 = 255 and blue 16
      // gives 128 | 4 = 132.
      expected.setPixel(x, y, qRgb(r << 3 | r >> 2, g << 3 | g >> 2, bl << 3 | bl >> 2));
    }
    // Packing here works on 16-bit units, so a repeat copies a whole pixel.
    appendPackedRow(b, rowBytes, packBits(row, 2));
  }
  expectPixels(BuildPictureWithPicHandleDataMBS(b.finish()), expected);
}

TEST(PictDecode, IndexedPixMaps) {
  const struct {
    int opcode, w, rowBytes;
    bool deviceTable;
  } cases[] = {
      {0x98, 20, 20, false},   // packed rows, one-byte counts
      {0x98, 300, 300, true},  // packed rows, two-byte counts
      {0x98, 5, 6, true},      // rowBytes below 8: not packed
      {0x90, 20, 20, false},   // BitsRect: never packed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opcode);
    SCOPED_TRACE(c.w);
    expectPixels(BuildPictureWithPicHandleDataMBS(indexedPicture(c.w, 7, c.opcode, c.rowBytes, c.deviceTable)),
                 indexedExpected(c.w, 7));
  }
}

TEST(PictDecode, OneBitBitmapsInBothVersions) {
  const struct {
    int opcode, w;
    bool v2;
  } cases[] = {{0x98, 70, true}, {0x90, 30, true}, {0x99, 70, true}, {0x98, 70, false}, {0x90, 30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opcode);
    SCOPED_TRACE(c.v2);
    expectPixels(BuildPictureWithPicHandleDataMBS(bitmapPicture(c.w, 9, c.opcode, c.v2)), checkerboard(c.w, 9));
  }
}

TEST(PictDecode, SkipsTheOpcodesItDoesNotDraw) {
  const QImage image = gradient(8, 4);
  PictBuilder b = PictBuilder::start(8, 4);
  // Region size 10 covers the size word plus one rect, so no scan data follows.
  b.op(0x0001).u16(10).rect(0, 0, 4, 8);                      // clip region
  b.op(0x001A).u16(0xFFFF).u16(0).u16(0);                     // RGB foreground colour
  // The long comment's kind and length precede 3 bytes. The next op() then pads to an even offset,
  // which the decoder must skip.
  b.op(0x00A1).u16(100).u16(3).raw("abc");                    // long comment, odd length
  b.op(0x00A0).u16(5);                                        // short comment
  b.op(0x0028).u16(1).u16(1).u8(5).raw("hello");             // long text: point, then a string
  b.op(0x0030).rect(0, 0, 2, 2);                              // frame rectangle
  // Polygon size 18 is the size word, the bounding rect and two points.
  b.op(0x0070).u16(18).rect(0, 0, 3, 3).u16(0).u16(0).u16(3).u16(3);  // polygon
  // Pattern type 2 is followed by 8 bytes of pattern and an RGB colour.
  b.op(0x0012).u16(2).raw(QByteArray(8, 0)).u16(1).u16(2).u16(3);     // RGB background pattern
  b.op(0x002C).u16(5).u16(3).u8(2).raw("Ab");                 // font name
  b.op(0x0200).u32(0);                                        // reserved, 4 bytes
  b.op(0x8123).u32(3).raw("xyz");                             // reserved, 32-bit length
  b.op(0x00D5).u32(2).raw("zz");                              // reserved, 32-bit length
  b.op(0x8011);                                               // reserved, no data
  appendDirectBits(b, image);
  // A comment after the image, before the end opcode, must not disturb the drawn pixels.
  b.op(0x00A0).u16(6);
  expectPixels(BuildPictureWithPicHandleDataMBS(b.finish()), image);
}

TEST(PictDecode, AcceptsAFileHeaderInFront) {
  const QImage image = gradient(6, 6);
  PictBuilder b = PictBuilder::start(6, 6);
  appendDirectBits(b, image);
  // 512 zero bytes go in front of the size word.
  expectPixels(BuildPictureWithPicHandleDataMBS(QByteArray(512, '\0') + b.finish()), image);
}

TEST(PictDecode, SeveralImagesAreDrawnIntoTheFrame) {
  QImage left(4, 4, QImage::Format_RGB32), right(4, 4, QImage::Format_RGB32);
  left.fill(qRgb(255, 0, 0));
  right.fill(qRgb(0, 0, 255));
  // Frame 10 x 4 at (100, 50): red at its left edge, blue from x = 6, white between.
  PictBuilder b = PictBuilder::start(10, 4, true, 50, 100);
  appendDirectBits(b, left, 4, 100, 50);
  // The second image lands at frame x 6..9, and the first covers x 0..3. Columns 4 and 5 are never
  // drawn, so pixel (5, 2) shows the white background.
  appendDirectBits(b, right, 4, 106, 50);
  const Picture picture = BuildPictureWithPicHandleDataMBS(b.finish());
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(picture.image().size(), QSize(10, 4));
  EXPECT_EQ(picture.image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(picture.image().pixel(5, 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(picture.image().pixel(9, 3) & 0xFFFFFF, 0x0000FFu);
}

TEST(PictDecode, APictureWithoutAFrameIsAsLargeAsItsImage) {
  const QImage image = gradient(7, 3);
  // The frame is empty, so the size must come from the 7 x 3 image.
  PictBuilder b = PictBuilder::start(0, 0);
  appendDirectBits(b, image);
  expectPixels(BuildPictureWithPicHandleDataMBS(b.finish()), image);
}

TEST(PictDecode, OneImageFillingTheFrameKeepsItsOwnResolution) {
  // A 144-dpi image: the frame is half its size.
  const QImage image = gradient(16, 8);
  PictBuilder b = PictBuilder::start(8, 4);
  const int w = 16, h = 8;
  b.op(0x009A).u32(0xFF).u16(0x8000 | (w * 4)).rect(0, 0, h, w);
  appendPixMapFields(b, 4, 16, 32, 3, 8);
  // The source is 16 x 8 but the destination is the 8 x 4 frame. The test expects the image at its
  // own 16 x 8 pixels rather than scaled down.
  b.rect(0, 0, h, w).rect(0, 0, 4, 8).u16(0);
  for (int y = 0; y < h; ++y) {
    QByteArray row;
    // The same red, green and blue planes as appendDirectBits, written out by hand because the
    // destination rect differs.
    for (int k = 0; k < 3; ++k)
      for (int x = 0; x < w; ++x) {
        const QRgb p = image.pixel(x, y);
        row.append(char(k == 0 ? qRed(p) : k == 1 ? qGreen(p) : qBlue(p)));
      }
    appendPackedRow(b, w * 4, packBits(row));
  }
  expectPixels(BuildPictureWithPicHandleDataMBS(b.finish()), image);
}

TEST(PictDecode, NothingDrawableOrNotAPictureGivesNull) {
  PictBuilder vector = PictBuilder::start(10, 10);
  vector.op(0x0031).rect(0, 0, 5, 5);  // paint rectangle only
  EXPECT_TRUE(BuildPictureWithPicHandleDataMBS(vector.finish()).isNull());
  EXPECT_TRUE(BuildPictureWithPicHandleDataMBS(QByteArray()).isNull());
  // 600 zeros are longer than the 512-byte header that can precede a picture, yet describe nothing
  // drawable.
  EXPECT_TRUE(BuildPictureWithPicHandleDataMBS(QByteArray(600, '\0')).isNull());
  EXPECT_TRUE(BuildPictureWithPicHandleDataMBS("GIF89a and some more bytes than that").isNull());
  // A QuickTime opcode whose image cannot be decoded is skipped; with nothing else, null.
  PictBuilder qt = PictBuilder::start(4, 4);
  // Opcode 0x8200 takes a 32-bit length, then 200 bytes that are no image.
  qt.op(0x8200).u32(200).raw(QByteArray(200, 'x'));
  EXPECT_TRUE(BuildPictureWithPicHandleDataMBS(qt.finish()).isNull());
}

TEST(PictDecode, AnImageWhoseDataDoesNotDecodeIsLeftOut) {
  // A bitmap filling the frame, then a QuickTime-compressed PNG whose header reads but whose data
  // is damaged: the bitmap alone is drawn.
  QImage red(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QByteArray wrapped = pictFromImageData(encoded(red, "PNG"), "image/png");
  const qsizetype op = wrapped.indexOf(QByteArray("\x82\x00", 2));
  ASSERT_GT(op, 0);
  // From the 0x8200 opcode up to, not including, the two-byte end opcode.
  QByteArray quickTime = wrapped.mid(op, wrapped.size() - 2 - op);  // up to the end opcode
  const qsizetype idat = quickTime.indexOf("IDAT");
  ASSERT_GT(idat, 0);
  // The chunk's data starts 4 bytes after "IDAT". Skipping its two-byte zlib header, four bytes of
  // compressed data are flipped.
  for (qsizetype i = idat + 6; i < idat + 10; ++i) quickTime[i] = char(quickTime[i] ^ 0x5A);

  const QImage image = gradient(8, 6);
  PictBuilder b = PictBuilder::start(8, 6);
  appendDirectBits(b, image);
  // The copied opcode must start on an even offset in a version 2 picture.
  b.align().raw(quickTime);
  expectPixels(BuildPictureWithPicHandleDataMBS(b.finish()), image);
}

TEST(PictDecode, DamagedImageDataEndsThePicture) {
  // Pixel sizes and pack types no picture uses; row bytes too small for the width.
  const struct {
    int rowBytes, packType, pixelSize;
  } cases[] = {{16, 4, 24}, {16, 7, 32}, {8, 4, 32}, {16, 2, 16}};
  for (const auto& c : cases) {
    PictBuilder b = PictBuilder::start(4, 2);
    b.op(0x9A).u32(0xFF).u16(0x8000 | c.rowBytes).rect(0, 0, 2, 4);
    appendPixMapFields(b, c.packType, 16, c.pixelSize, 3, 8);
    // Sixty-four zero bytes stand where row data would be.
    b.rect(0, 0, 2, 4).rect(0, 0, 2, 4).u16(0).raw(QByteArray(64, '\0'));
    EXPECT_TRUE(BuildPictureWithPicHandleDataMBS(b.finish()).isNull()) << c.packType << " " << c.pixelSize;
  }
  // A frame of 30000 x 30000 pixels with a few bytes of data allocates nothing and gives null.
  PictBuilder huge = PictBuilder::start(30000, 30000);
  // rowBytes 16000 is 4000 pixels of 4 bytes. The 30000 rows would need far more than the 100
  // bytes that follow.
  huge.op(0x9A).u32(0xFF).u16(0x8000 | 16000).rect(0, 0, 30000, 4000);
  appendPixMapFields(huge, 4, 16, 32, 3, 8);
  huge.rect(0, 0, 30000, 4000).rect(0, 0, 30000, 4000).u16(0).raw(QByteArray(100, '\x01'));
  EXPECT_TRUE(BuildPictureWithPicHandleDataMBS(huge.finish()).isNull());
}

namespace {

// Left half red, right half blue.
QImage halves(int w, int h, QImage::Format format = QImage::Format_RGB32) {
  QImage image(w, h, format);
  // The indexed form keeps one byte per pixel, with index 0 red and 1 blue. The left w/2 columns
  // get 0.
  if (format == QImage::Format_Indexed8) {
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < h; ++y) {
      uchar* line = image.scanLine(y);
      memset(line, 0, size_t(w / 2));
      memset(line + w / 2, 1, size_t(w - w / 2));
    }
    return image;
  }
  image.fill(qRgb(255, 0, 0));
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
  return image;
}

void expectHalves(const Picture& picture, const QSize& size) {
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(picture.image().size(), size);
  const int w = size.width(), h = size.height();
  // One point sits at a quarter width and one at three quarters, both at mid height. Only red and
  // blue are checked, within 40, so JPEG loss and scaling pass.
  for (const auto& [at, want] : {std::pair{QPoint(w / 4, h / 2), QColor(255, 0, 0)}, std::pair{QPoint(3 * w / 4, h / 2), QColor(0, 0, 255)}}) {
    const QColor got = picture.image().pixelColor(at);
    EXPECT_NEAR(got.red(), want.red(), 40) << at.x() << "," << at.y();
    EXPECT_NEAR(got.blue(), want.blue(), 40) << at.x() << "," << at.y();
  }
}

}  // namespace

TEST(PictDecode, APictureLargerThanTheBoundComesAtTheSizeThatFits) {
  const QImage image = halves(400, 300);
  PictBuilder bits = PictBuilder::start(400, 300);
  appendDirectBits(bits, image);
  PictBuilder two = PictBuilder::start(400, 300);
  // Two 200-column halves are placed side by side at destination left 0 and 200.
  appendDirectBits(two, image.copy(0, 0, 200, 300), 4, 0, 0);
  appendDirectBits(two, image.copy(200, 0, 200, 300), 4, 200, 0);
  const struct {
    const char* kind;
    QByteArray pict;
  } pictures[] = {{"wrapped PNG", pictFromImageData(encoded(image, "PNG"), "image/png")},
                  {"wrapped JPEG", pictFromImageData(encoded(image, "JPEG", 90), "image/jpeg")},
                  {"bitmap", bits.finish()},
                  {"two bitmaps", two.finish()}};
  const struct {
    QSize bound, shown;
  } bounds[] = {{QSize(), QSize(400, 300)},          {QSize(100, 100), QSize(100, 75)},
                {QSize(1000, 150), QSize(200, 150)}, {QSize(400, 300), QSize(400, 300)},
                {QSize(2000, 2000), QSize(400, 300)}};
  for (const auto& p : pictures)
    for (const auto& b : bounds) {
      SCOPED_TRACE(std::string(p.kind) + " in " + std::to_string(b.bound.width()) + " x " + std::to_string(b.bound.height()));
      expectHalves(BuildPictureWithPicHandleDataMBS(p.pict, b.bound), b.shown);
    }
}

TEST(PictDecode, APhotoPastQtsLimitForOneImageIsDrawnWithinTheBound) {
  // 8000 x 6000 pixels, within the picture budget, but 192 MB at full size: more than Qt lets one
  // image reader allocate. Read at a reduced size, it fits a 1280 x 800 screen.
  const QByteArray jpeg = encoded(halves(8000, 6000, QImage::Format_Indexed8), "JPEG", 90);
  const QByteArray pict = pictFromImageData(jpeg, "image/jpeg");
  ASSERT_FALSE(pict.isEmpty());
  // The scale is min(1280 / 8000, 800 / 6000) = 0.1333, giving 8000 x 0.1333 ≈ 1067 by 800.
  expectHalves(BuildPictureWithPicHandleDataMBS(pict, QSize(1280, 800)), QSize(1067, 800));
}
