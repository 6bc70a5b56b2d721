// Images measured from their headers, before any decoding, against the pixel budget of one picture.
#pragma once
#include <QImageReader>
#include <QSize>

namespace tl::pict {

// The size that the image's header declares, when it is a size that may be decoded: not empty
// and within the pixel budget of one picture. Invalid otherwise, and when the format tells no
// size without decoding. Nothing is decoded.
QSize budgetedSize(QImageReader& reader);

// The size of an image of size whole scaled down to fit in bound, keeping its proportions; whole
// itself when it already fits or bound is not a valid size.
QSize fittedSize(const QSize& whole, const QSize& bound);

}  // namespace tl::pict
