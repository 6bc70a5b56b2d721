/*
 * Tests pictureDragData and pictureDragFileName. pictureDragData gives mime data with the picture
 * as image data and, when a PNG can be written at the given path, that file as a URL.
 * pictureDragFileName makes a file name from a window title.
 */
#include "platform/ui/DragItem.h"

#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A solid red image, so a pixel read back from the written PNG can be checked against red.
tl::Picture picture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::red);
  return tl::Picture(image);
}

}  // namespace

TEST(PictureDrag, CarriesTheImageAndAPngFileOfIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Clipboard 3.png");
  std::unique_ptr<QMimeData> data(tl::pictureDragData(picture(160, 143), path));
  ASSERT_TRUE(data);
  const QImage image = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(image.size(), QSize(160, 143));
  ASSERT_EQ(data->urls().size(), 1);
  EXPECT_EQ(data->urls().first(), QUrl::fromLocalFile(path));
  QImage file;
  ASSERT_TRUE(file.load(path, "PNG"));
  EXPECT_EQ(file.size(), QSize(160, 143));
  EXPECT_EQ(file.pixelColor(5, 5), QColor(Qt::red));
}

TEST(PictureDrag, WithoutAWritableFileStillCarriesTheImage) {
  QTemporaryDir dir;
  for (const QString& path : {QString(), dir.filePath("missing folder/x.png")}) {
    std::unique_ptr<QMimeData> data(tl::pictureDragData(picture(4, 3), path));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasImage()) << path.toStdString();
    EXPECT_TRUE(data->urls().isEmpty()) << path.toStdString();
  }
  // A null picture yields no mime data at all.
  EXPECT_EQ(tl::pictureDragData(tl::Picture(), dir.filePath("x.png")), nullptr);
}

// Slashes and backslashes become dashes and leading dots are dropped. An empty or blank title
// falls back to Picture.
TEST(PictureDrag, FileNameFromTheWindowTitle) {
  const struct { const char* title; const char* name; } cases[] = {
      {"Clipboard 12", "Clipboard 12.png"},
      {"a/b\\c", "a-b-c.png"},
      {"..hidden", "hidden.png"},
      {"", "Picture.png"},
      {"  ", "Picture.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(tl::pictureDragFileName(QString::fromUtf8(c.title)), QString::fromUtf8(c.name)) << c.title;
}
