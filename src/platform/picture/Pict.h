// QuickDraw pictures ("PICT" data): wrapping an image, and decoding picture data into a picture.
#pragma once
#include <QByteArray>

#include "platform/picture/Picture.h"

namespace tl {

// A version 2 picture whose only drawing is a QuickTime-compressed opcode holding the PNG or JPEG
// bytes (other image types are converted to PNG first). Empty when the bytes are no image whose
// data decodes (a header alone is not enough), when the image's header declares no size or more
// pixels than one picture may have (checked before anything is decoded), or when the image is
// larger than a picture frame can describe (32767 pixels a side).
QByteArray pictFromImageData(const QByteArray& imageBytes, const QByteArray& mimeType);

// Decodes picture data (as held in a "PICT" flavour or resource; a 512-byte file header in front
// is also accepted): QuickTime-compressed images and the bitmap opcodes. A null picture when the
// data is damaged or holds nothing this decoder can draw. Given a bound, a picture larger than it
// comes at the largest size that fits in it, keeping its proportions, its images read at that
// reduced size where their format allows.
Picture BuildPictureWithPicHandleDataMBS(const QByteArray& pictData, const QSize& bound = QSize());

}  // namespace tl
