/*
 * Builds what a drag out of a window carries: the picture's image and, when a temporary folder can
 * be made, a PNG file of it named after the window title. DragItem::Drag puts these into a QDrag
 * whose outline is the picture, anchored where the pointer grabbed it inside the item's rectangle,
 * and runs that drag as a copy.
 */
#include "platform/ui/DragItem.h"

#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include "platform/ui/Window.h"

namespace tl {

namespace {

// Files of dragged pictures live until the program ends: a drop target may copy them later.
QString dragFolder() {
  // Made once, on first use, in the system temp folder with XXXXXX replaced by unique characters;
  // when it cannot be made, drags carry no file.
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tamberlocke-drag-XXXXXX"));
  return dir.isValid() ? dir.path() : QString();
}

bool writePng(const QImage& image, const QString& path) {
  // QSaveFile writes aside and replaces the target only on commit, so a failed save leaves no
  // partial PNG.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&f, "PNG")) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace

QString pictureDragFileName(const QString& title) {
  QString name;
  // Slashes, backslashes and control characters become hyphens, e.g. "a/b" gives "a-b".
  for (QChar c : title) name += (c == u'/' || c == u'\\' || c.unicode() < 32) ? QChar(u'-') : c;
  name = name.trimmed();
  while (name.startsWith(u'.')) name.remove(0, 1);
  // Leading dots were stripped so the file is not hidden; a title that is empty, blank or only
  // dots gives "Picture.png".
  if (name.isEmpty()) name = QStringLiteral("Picture");
  return name + QStringLiteral(".png");
}

QMimeData* pictureDragData(const Picture& picture, const QString& filePath) {
  if (picture.isNull()) return nullptr;
  auto* data = new QMimeData;
  data->setImageData(picture.image());
  // If the file cannot be written, the drag still carries the image, only without a file address.
  if (!filePath.isEmpty() && writePng(picture.image(), filePath))
    data->setUrls({QUrl::fromLocalFile(filePath)});
  return data;
}

DragItem::DragItem(Window* window, int left, int top, int right, int bottom)
    : window_(window), rect_(QPoint(left, top), QPoint(right - 1, bottom - 1)) {}

void DragItem::Drag() {
  if (!window_ || picture_.isNull()) return;
  const QString folder = dragFolder();
  const QString path = folder.isEmpty() ? QString() : folder + u'/' + pictureDragFileName(window_->Title());
  QMimeData* data = pictureDragData(picture_, path);
  if (!data) return;
  QWidget* content = window_->content();
  auto* drag = new QDrag(content);
  drag->setMimeData(data);
  // The outline: the picture itself, held where the pointer grabbed it.
  drag->setPixmap(QPixmap::fromImage(picture_.image()));
  const QPoint grab = content->mapFromGlobal(QCursor::pos()) - rect_.topLeft();
  // The pointer's offset from the rectangle's top left, clamped into it; e.g. pointer at (30,5)
  // with the rectangle at (10,10) gives (20,-5), clamped to (20,0).
  drag->setHotSpot(QPoint(qBound(0, grab.x(), rect_.width()), qBound(0, grab.y(), rect_.height())));
  // Copy is the only action offered and also the default.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

}  // namespace tl
