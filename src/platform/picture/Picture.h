// The framework's picture: an image plus its drawing options. Copies share the pixels.
#pragma once
#include <QImage>
#include <QString>

namespace tl {

class FolderItem;

class Picture {
 public:
  Picture() = default;
  explicit Picture(const QImage& image) : image_(image) {}
  // A new opaque 32-bit picture filled with white; null when a side is 0 or less.
  Picture(int width, int height);

  bool isNull() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // 1: white pixels are drawn as transparent; 0: drawn as they are.
  int Transparent = 0;

  const QImage& image() const { return image_; }
  // The image as it is drawn, with Transparent applied.
  QImage drawnImage() const;
  // A new 32-bit picture of the given size with this whole picture drawn stretched into it;
  // null when a side is 0 or less.
  Picture scaled(int width, int height) const;

 private:
  QImage image_;
};

// Reads a file as a picture: PNG, JPEG, GIF, TIFF, BMP and the other formats of the image
// plug-ins, the first page of a PDF, a Photoshop document's merged image, a QuickDraw picture
// file. The content decides, not the name. A null picture when the file is missing, empty,
// damaged or of none of these kinds, or when its header declares no size or more pixels than one
// picture may have (checked before anything is decoded).
Picture openAsPicture(const QString& path);
Picture openAsPicture(const FolderItem& file);

}  // namespace tl
