// Declarations shared by the source files of the picture decoder.
#pragma once
#include <QImage>
#include <QRectF>
#include <cstdint>
#include <functional>

#include "platform/picture/ByteReader.h"

namespace tl::pict {

// A QuickDraw rectangle: top, left, bottom, right.
struct QdRect {
  int top = 0, left = 0, bottom = 0, right = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isEmpty() const { return width() <= 0 || height() <= 0; }
  QRectF toRectF() const { return QRectF(left, top, width(), height()); }
};

bool readRect(ByteReader& r, QdRect& rect);
// Reads a region; its bounding box goes to box when given.
bool readRegion(ByteReader& r, QdRect* box = nullptr);

// One image drawn by the picture: the part src of image, drawn into dst of the picture's frame.
// Reading the opcodes measures each image and keeps in decode how to make it; the images are made
// only once the whole picture is read and known to be within its budget.
struct Layer {
  // The image at the size asked for, or at its own size where its decoder reads at no other;
  // a null image when the data does not decode.
  std::function<QImage(const QSize& wanted)> decode;
  QSize size;  // the image's own size, as declared
  QImage image;
  QRectF src;  // in the pixels of the image at its own size
  QRectF dst;
  QRectF clip;  // empty: no clipping
};

// The most pixels one image of a picture may have.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

// The pixels that the images of one whole picture may have together: every image read spends its
// declared size from it, and an image beyond what is left makes the picture unreadable.
class PixelBudget {
 public:
  qint64 left() const { return left_; }
  void spend(qint64 pixels) { left_ -= pixels; }

 private:
  qint64 left_ = kMaxPixels;
};

// BitsRect, BitsRgn, PackBitsRect, PackBitsRgn, DirectBitsRect, DirectBitsRgn: reads the
// opcode's data (after the opcode) into layer, its image paid from budget. False when the data is
// damaged, of a kind this decoder cannot measure, or the image exceeds the budget, which ends the
// picture. The layer's decode reads the pixels from data, which must outlive it.
bool readBitsOpcode(ByteReader& r, uint16_t opcode, Layer& layer, PixelBudget& budget);
// A pixel pattern (BkPixPat, PnPixPat, FillPixPat): read and dropped.
bool skipPixPat(ByteReader& r);
// CompressedQuickTime / UncompressedQuickTime: reads the opcode's data; drawable tells whether the
// image inside tells its size in its header, and if so layer holds it, paid from budget. False when
// the data is damaged or the image exceeds the budget. As for the bitmaps, data must outlive decode.
bool readQuickTimeOpcode(ByteReader& r, Layer& layer, bool& drawable, PixelBudget& budget);

// PackBits: unpacks n bytes at src into dst (dstSize bytes), in units of 1 or 2 bytes.
// Never writes past dst; a short result leaves the rest as it was.
void unpackBits(const uint8_t* src, qsizetype n, uint8_t* dst, qsizetype dstSize, int unit);

}  // namespace tl::pict
