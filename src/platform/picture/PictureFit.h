// The picture fit of the clipboard window: a picture scaled to fit an area, keeping its
// proportions and never enlarged.
#pragma once
#include "platform/picture/Picture.h"

namespace tl {

struct PictureFitSize {
  double scale = 0;  // 0 when there is nothing to show
  int width = 0;
  int height = 0;
};

// The scale is the smaller of areaWidth / pictureWidth, areaHeight / pictureHeight and 1.0,
// computed in double precision; each scaled side is cut off to whole pixels (the side that
// decides the scale gets exactly the area's size) and is at least 1 pixel. A picture or area
// without width or height gives scale 0 and size 0 by 0.
PictureFitSize fitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// The source scaled to its fit (Picture::scaled); a null picture when the fit is empty.
Picture fitPictureInto(const Picture& source, int areaWidth, int areaHeight);

}  // namespace tl
