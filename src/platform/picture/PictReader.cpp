// Walks the opcodes of a QuickDraw picture (version 1 or 2) and draws its images.
#include <QPainter>
#include <QVector>

#include "platform/picture/ImageHeader.h"
#include "platform/picture/Pict.h"
#include "platform/picture/PictParts.h"

namespace tl {

namespace {

using pict::Layer;
using pict::QdRect;

// Data length of an opcode whose data is measured by a fixed rule; -1 for the opcodes read by hand.
qsizetype fixedLength(uint16_t op) {
  if (op >= 0x0100 && op <= 0x7FFF) return (op >> 8) * 2;
  if (op >= 0x8000 && op <= 0x80FF) return 0;
  if (op > 0x00FF) return -1;  // 0x8100 and up carry a 32-bit length
  switch (op) {
    case 0x00: case 0x17: case 0x18: case 0x19: case 0x1C: case 0x1E: return 0;
    case 0x04: case 0x11: return 1;
    case 0x02: case 0x09: case 0x0A: case 0x10: case 0x20: return 8;
    case 0x03: case 0x05: case 0x08: case 0x0D: case 0x15: case 0x16: case 0x23: case 0xA0: return 2;
    case 0x06: case 0x07: case 0x0B: case 0x0C: case 0x0E: case 0x0F: case 0x21: return 4;
    case 0x1A: case 0x1B: case 0x1D: case 0x1F: case 0x22: return 6;
    default: break;
  }
  if (op >= 0x30 && op <= 0x37) return 8;
  if (op >= 0x38 && op <= 0x3F) return 0;
  if (op >= 0x40 && op <= 0x47) return 8;
  if (op >= 0x48 && op <= 0x4F) return 0;
  if (op >= 0x50 && op <= 0x57) return 8;
  if (op >= 0x58 && op <= 0x5F) return 0;
  if (op >= 0x60 && op <= 0x67) return 12;
  if (op >= 0x68 && op <= 0x6F) return 4;
  if (op >= 0x78 && op <= 0x7F) return 0;
  if (op >= 0x88 && op <= 0x8F) return 0;
  if (op >= 0xB0 && op <= 0xCF) return 0;
  return -1;
}

class Walker {
 public:
  Walker(const QByteArray& data, qsizetype start) : r_(data, start), start_(start) {}

  // Reads the whole picture; false when it is damaged before its end opcode.
  bool run() {
    uint16_t size;
    if (!r_.u16(size) || !pict::readRect(r_, frame_)) return false;
    if (r_.has(2) && r_.here()[0] == 0x11 && r_.here()[1] == 0x01) {
      r_.skip(2);
      v2_ = false;
    } else if (r_.has(4) && r_.here()[0] == 0x00 && r_.here()[1] == 0x11 && r_.here()[2] == 0x02 &&
               r_.here()[3] == 0xFF) {
      r_.skip(4);
      v2_ = true;
    } else {
      return false;
    }
    for (;;) {
      uint16_t op;
      if (v2_) {
        if ((r_.pos() - start_) & 1) r_.skip(1);
        if (!r_.u16(op)) return false;
      } else {
        uint8_t small;
        if (!r_.u8(small)) return false;
        op = small;
      }
      if (op == 0x00FF) return true;
      if (!opcode(op)) return false;
    }
  }

  // Makes the images and draws the picture, once the whole picture is read and within its budget;
  // an image whose data does not decode is left out. A picture larger than bound is drawn at the
  // largest size that fits in it, its images read at no more than the size they are drawn at.
  Picture draw(const QSize& bound) {
    if (layers_.isEmpty()) return {};
    // A picture without a usable frame is as large as what it draws.
    QRectF frame = frame_.toRectF();
    if (frame_.isEmpty()) {
      frame = QRectF();
      for (const Layer& layer : layers_) frame |= layer.dst;
      frame = QRectF(frame.toAlignedRect());
    }
    if (layers_.size() == 1 && close(layers_[0].dst, frame)) return drawOnly(layers_[0], bound);
    const QSize whole = frame.toAlignedRect().size();
    if (whole.isEmpty() || qint64(whole.width()) * whole.height() > pict::kMaxPixels) return {};
    const QSize size = pict::fittedSize(whole, bound);
    const double sx = double(size.width()) / whole.width(), sy = double(size.height()) / whole.height();
    for (Layer& layer : layers_) {
      // The image's pixels per pixel of the picture as drawn; no more are read than are shown.
      const double fx = layer.src.width() > 0 ? sx * layer.dst.width() / layer.src.width() : 1;
      const double fy = layer.src.height() > 0 ? sy * layer.dst.height() / layer.src.height() : 1;
      decode(layer, qMin(qMax(fx, fy), 1.0));
    }
    layers_.removeIf([](const Layer& layer) { return layer.image.isNull(); });
    if (layers_.isEmpty()) return {};
    QImage canvas(size, QImage::Format_RGB32);
    if (canvas.isNull()) return {};
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, size != whole);
    painter.scale(sx, sy);
    painter.translate(-frame.topLeft());
    for (const Layer& layer : layers_) {
      if (layer.clip.isEmpty()) painter.setClipping(false);
      else painter.setClipRect(layer.clip);
      painter.drawImage(layer.dst, layer.image, srcInImage(layer));
    }
    painter.end();
    return Picture(canvas);
  }

 private:
  static bool close(const QRectF& a, const QRectF& b) {
    return qAbs(a.left() - b.left()) < 0.5 && qAbs(a.top() - b.top()) < 0.5 && qAbs(a.right() - b.right()) < 0.5 &&
           qAbs(a.bottom() - b.bottom()) < 0.5;
  }

  // Reads the layer's image at scale of its own size (at least one pixel a side).
  static void decode(Layer& layer, double scale) {
    QSize wanted = layer.size;
    if (scale < 1.0 && !layer.size.isEmpty())
      wanted = QSize(qMax(1, qRound(layer.size.width() * scale)), qMax(1, qRound(layer.size.height() * scale)));
    layer.image = layer.decode(wanted);
  }

  // The layer's src in the pixels of its image as it was read.
  static QRectF srcInImage(const Layer& layer) {
    if (layer.size.isEmpty() || layer.image.size() == layer.size) return layer.src;
    const double rx = double(layer.image.width()) / layer.size.width();
    const double ry = double(layer.image.height()) / layer.size.height();
    const QRectF& s = layer.src;
    return QRectF(s.left() * rx, s.top() * ry, s.width() * rx, s.height() * ry);
  }

  // A picture that is one image filling its frame: the part of the image that it draws.
  static Picture drawOnly(Layer& layer, const QSize& bound) {
    QSize shown = layer.src.toAlignedRect().intersected(QRect(QPoint(0, 0), layer.size)).size();
    if (shown.isEmpty()) shown = layer.size;
    const QSize size = pict::fittedSize(shown, bound);
    decode(layer, shown.isEmpty() ? 1.0
                                  : qMin(double(size.width()) / shown.width(), double(size.height()) / shown.height()));
    if (layer.image.isNull()) return {};
    const QRect src = srcInImage(layer).toAlignedRect().intersected(layer.image.rect());
    QImage image = src.isEmpty() || src == layer.image.rect() ? layer.image : layer.image.copy(src);
    // Made up for here: decoders that read at their own size only, and rounding.
    if (size != shown && image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Picture(image);
  }

  bool skipWithLength16() {
    uint16_t n;
    return r_.u16(n) && r_.skip(n);
  }
  bool skipWithLength32() {
    uint32_t n;
    return r_.u32(n) && r_.skip(n);
  }
  bool skipText(qsizetype before) {
    uint8_t count;
    return r_.skip(before) && r_.u8(count) && r_.skip(count);
  }
  bool skipSizedShape() {  // polygons and regions: a size word that counts itself
    uint16_t size;
    return r_.u16(size) && size >= 2 && r_.skip(size - 2);
  }

  bool opcode(uint16_t op) {
    switch (op) {
      case 0x01: return pict::readRegion(r_);
      case 0x12: case 0x13: case 0x14: return pict::skipPixPat(r_);
      case 0x28: return skipText(4);
      case 0x29: case 0x2A: return skipText(1);
      case 0x2B: return skipText(2);
      case 0x90: case 0x91: case 0x98: case 0x99: case 0x9A: case 0x9B: {
        Layer layer;
        if (!pict::readBitsOpcode(r_, op, layer, budget_)) return false;
        layers_.append(layer);
        return true;
      }
      case 0xA1: {
        uint16_t kind;
        return r_.u16(kind) && skipWithLength16();
      }
      case 0x8200: case 0x8201: {
        Layer layer;
        bool drawable = false;
        if (!pict::readQuickTimeOpcode(r_, layer, drawable, budget_)) return false;
        if (drawable) layers_.append(layer);
        return true;
      }
      default: break;
    }
    if ((op >= 0x24 && op <= 0x27) || (op >= 0x2C && op <= 0x2F) || (op >= 0x92 && op <= 0x97) ||
        (op >= 0x9C && op <= 0x9F) || (op >= 0xA2 && op <= 0xAF))
      return skipWithLength16();
    if ((op >= 0x70 && op <= 0x77) || (op >= 0x80 && op <= 0x87)) return skipSizedShape();
    if ((op >= 0xD0 && op <= 0xFE) || op >= 0x8100) return skipWithLength32();
    const qsizetype length = fixedLength(op);
    return length >= 0 && r_.skip(length);
  }

  ByteReader r_;
  qsizetype start_;
  QdRect frame_;
  bool v2_ = true;
  QVector<Layer> layers_;
  pict::PixelBudget budget_;  // for all images of the picture together
};

Picture decodeAt(const QByteArray& data, qsizetype start, const QSize& bound) {
  Walker walker(data, start);
  if (!walker.run()) return {};
  return walker.draw(bound);
}

}  // namespace

Picture BuildPictureWithPicHandleDataMBS(const QByteArray& pictData, const QSize& bound) {
  Picture picture = decodeAt(pictData, 0, bound);
  if (picture.isNull() && pictData.size() > 512 + 12) picture = decodeAt(pictData, 512, bound);
  return picture;
}

}  // namespace tl
