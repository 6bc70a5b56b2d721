// Declarations shared by the source files of the picture decoder.
#pragma once
#include <QImage>
#include <QRectF>
#include <cstdint>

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
struct Layer {
  QImage image;
  QRectF src;
  QRectF dst;
  QRectF clip;  // empty: no clipping
};

// The most pixels one image of a picture may have.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

// The pixels that the images of one whole picture may have together: every image decoded spends
// from it, and an image beyond what is left makes the picture unreadable.
class PixelBudget {
 public:
  qint64 left() const { return left_; }
  void spend(qint64 pixels) { left_ -= pixels; }

 private:
  qint64 left_ = kMaxPixels;
};

// BitsRect, BitsRgn, PackBitsRect, PackBitsRgn, DirectBitsRect, DirectBitsRgn: reads the
// opcode's data (after the opcode), its image paid from budget. False when the data is damaged,
// of a kind this decoder cannot measure, or the image exceeds the budget, which ends the picture.
bool readBitsOpcode(ByteReader& r, uint16_t opcode, Layer& layer, PixelBudget& budget);
// A pixel pattern (BkPixPat, PnPixPat, FillPixPat): read and dropped.
bool skipPixPat(ByteReader& r);
// CompressedQuickTime / UncompressedQuickTime: reads the opcode's data; decoded tells whether
// the image inside could be decoded into layer, paid from budget. False when the data is damaged
// or the image exceeds the budget.
bool readQuickTimeOpcode(ByteReader& r, Layer& layer, bool& decoded, PixelBudget& budget);

// PackBits: unpacks n bytes at src into dst (dstSize bytes), in units of 1 or 2 bytes.
// Never writes past dst; a short result leaves the rest as it was.
void unpackBits(const uint8_t* src, qsizetype n, uint8_t* dst, qsizetype dstSize, int unit);

}  // namespace tl::pict
