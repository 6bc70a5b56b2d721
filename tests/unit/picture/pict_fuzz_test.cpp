// Damaged picture data: every truncation gives null, and flipped or random bytes never crash
// the decoder or make it read past its data.
#include <QRandomGenerator>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ImageBytes.h"
#include "PictBuilder.h"
#include "platform/picture/Pict.h"

using namespace tl;

namespace {

QVector<QByteArray> samplePictures() {
  QImage image(12, 7, QImage::Format_RGB32);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 12; ++x) image.setPixel(x, y, qRgb(x * 20, y * 30, (x ^ y) * 16));
  QVector<QByteArray> pictures;
  pictures << pictFromImageData(encoded(image, "PNG"), "image/png");
  PictBuilder direct = PictBuilder::start(12, 7);
  direct.op(0x00A1).u16(1).u16(4).raw("note");
  appendDirectBits(direct, image);
  pictures << direct.finish();
  // An indexed PackBitsRgn with a colour table and a mask region.
  PictBuilder indexed = PictBuilder::start(16, 4);
  indexed.op(0x99).u16(0x8000 | 16).rect(0, 0, 4, 16);
  appendPixMapFields(indexed, 0, 0, 8, 1, 8);
  indexed.u32(0).u16(0x8000).u16(1).u16(0).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(1).u16(0).u16(0).u16(0);
  indexed.rect(0, 0, 4, 16).rect(0, 0, 4, 16).u16(0).u16(10).rect(0, 0, 4, 16);
  for (int y = 0; y < 4; ++y) appendPackedRow(indexed, 16, packBits(QByteArray(16, char(y & 1))));
  pictures << indexed.finish();
  for (const QByteArray& p : pictures) EXPECT_FALSE(BuildPictureWithPicHandleDataMBS(p).isNull());
  return pictures;
}

// The decoder must stay within the bytes it is given: hand it a copy with nothing after them.
Picture decodeExact(const QByteArray& data) {
  const QByteArray copy(data.constData(), data.size());
  return BuildPictureWithPicHandleDataMBS(copy);
}

// The image libraries print a line for every damaged image; the fuzz runs keep stderr quiet.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(2)) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_;
};

void expectSane(const Picture& picture) {
  if (picture.isNull()) return;
  EXPECT_GT(picture.Width(), 0);
  EXPECT_GT(picture.Height(), 0);
  EXPECT_LE(qint64(picture.Width()) * picture.Height(), 64LL * 1024 * 1024);
}

}  // namespace

TEST(PictFuzz, EveryTruncationGivesNull) {
  QuietStderr quiet;
  for (const QByteArray& pict : samplePictures())
    for (qsizetype n = 0; n < pict.size(); ++n)
      ASSERT_TRUE(decodeExact(pict.left(n)).isNull()) << "kept " << n << " of " << pict.size();
}

TEST(PictFuzz, FlippedBytesNeverCrash) {
  QuietStderr quiet;
  QRandomGenerator rng(20240611);
  for (const QByteArray& pict : samplePictures()) {
    for (int round = 0; round < 1500; ++round) {
      QByteArray damaged = pict;
      const int flips = 1 + int(rng.bounded(4));
      for (int i = 0; i < flips; ++i) {
        const qsizetype at = rng.bounded(int(damaged.size()));
        damaged[at] = char(rng.bounded(256));
      }
      if (rng.bounded(3) == 0) damaged.truncate(rng.bounded(int(damaged.size())));
      expectSane(decodeExact(damaged));
    }
  }
}

TEST(PictFuzz, RandomBytesBehindAValidHeaderNeverCrash) {
  QRandomGenerator rng(99);
  for (int round = 0; round < 3000; ++round) {
    PictBuilder b = PictBuilder::start(1 + int(rng.bounded(200)), 1 + int(rng.bounded(200)), rng.bounded(2) == 0);
    const int n = int(rng.bounded(400));
    for (int i = 0; i < n; ++i) b.u8(int(rng.bounded(256)));
    expectSane(decodeExact(b.bytes));
  }
}
