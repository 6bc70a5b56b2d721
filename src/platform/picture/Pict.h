// QuickDraw pictures ("PICT" data): wrapping an image, and decoding picture data into a picture.
#pragma once
#include <QByteArray>

#include "platform/picture/Picture.h"

namespace tl {

// A version 2 picture whose only drawing is a QuickTime-compressed opcode holding the PNG or JPEG
// bytes (other image types are converted to PNG first). Empty when the bytes are no image whose
// data decodes (a header alone is not enough), or the image is larger than a picture frame can
// describe (32767 pixels a side).
QByteArray pictFromImageData(const QByteArray& imageBytes, const QByteArray& mimeType);

// Decodes picture data (as held in a "PICT" flavour or resource; a 512-byte file header in front
// is also accepted): QuickTime-compressed images and the bitmap opcodes. A null picture when the
// data is damaged or holds nothing this decoder can draw.
Picture BuildPictureWithPicHandleDataMBS(const QByteArray& pictData);

}  // namespace tl
