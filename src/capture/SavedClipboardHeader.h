// Telling a saved-clipboard document by its own bytes, for a file that lost its sidecar (and so
// its type and creator codes).
#pragma once
#include <QByteArray>

#include "platform/files/FolderItem.h"

namespace SavedClipboard {

// The document's header (the byte 0x04 and nine blanks) followed by a first flavour record that
// holds together: a whole, non-negative length that fits in the file and a type of four
// characters that are not control characters. fileSize is the whole file's; head may hold only
// its beginning (at least the header and one record header).
bool startsLikeDocument(const QByteArray& head, qint64 fileSize);

// The same test on a file: only a regular file is opened, so a named pipe never blocks.
bool looksLikeDocument(const tl::FolderItem& file);

}  // namespace SavedClipboard
