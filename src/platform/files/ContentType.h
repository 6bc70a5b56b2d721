// A file's type code told by its content type, for files that carry none of their own.
#pragma once
#include <QString>

#include "platform/files/FolderItem.h"

namespace tl {

// The type code of the file's content type in the desktop's MIME database (by its name and its
// bytes): "TEXT" for text/plain and every type that inherits it, the picture codes of the
// document import for the picture types ("PICT", "JPEG", "PNGf", "8BPS", "TIFF", "PDF ", "GIFf");
// empty for anything else. Looks only at regular files.
QString typeCodeFromContent(const FolderItem& file);

// The same for a content type's name ("text/x-csrc", "image/png").
QString typeCodeOfContentType(const QString& mimeName);

}  // namespace tl
