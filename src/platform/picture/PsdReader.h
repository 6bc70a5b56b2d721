// Photoshop documents (PSD and PSB): the merged image, in the bitmap, grayscale, indexed, RGB
// and CMYK modes at 1, 8 or 16 bits per sample; a null image otherwise or when damaged.
#pragma once
#include <QByteArray>
#include <QImage>

namespace tl {

QImage readPsd(const QByteArray& data);

}  // namespace tl
