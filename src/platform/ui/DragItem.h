// Dragging out of a window: a drag item for a rectangle of the window, carrying a picture.
#pragma once
#include <QRect>
#include <QString>
#include <Qt>

#include "platform/picture/Picture.h"

class QMimeData;

namespace tl {

class Window;

class DragItem {
 public:
  // The rectangle left, top to right, bottom in the window's content area; the drag's outline
  // covers it where it lies in the window.
  DragItem(Window* window, int left, int top, int right, int bottom);

  void setPicture(const Picture& picture) { picture_ = picture; }
  // The pointer shape during the drag; only the arrow is offered (the platform's drag pointers
  // are arrows with the drop action's mark).
  void setMouseCursor(Qt::CursorShape shape) { cursor_ = shape; }

  // Starts the drag and returns when it has ended (dropped or cancelled).
  void Drag();

 private:
  Window* window_;
  QRect rect_;
  Picture picture_;
  Qt::CursorShape cursor_ = Qt::ArrowCursor;
};

// What a drop target receives for a dragged picture: the image itself and, when filePath is not
// empty and the file can be written, a PNG file of it at that path as a file address.
// Null when the picture is null.
QMimeData* pictureDragData(const Picture& picture, const QString& filePath);

// A file name for a dragged picture: the window title made safe for a file name, ".png" added.
QString pictureDragFileName(const QString& title);

}  // namespace tl
