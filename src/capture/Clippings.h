// Clipping files of the desktop and internet shortcut files.
//
// A clipping has an empty data fork and a resource fork holding, in this order, the index record
// "drag" 128 and the data resources, all with ID 256 and no name: a text clipping "TEXT" and
// "styl", a picture clipping "PICT", a sound clipping "snd ". Its type and creator come from the
// file kind ("textclipping" "clpt", "pictclipping" "clpp", "soundclipping" "clps", creator "drag").
// An internet shortcut is a plain text file of the lines "[InternetShortcut]" and "URL=" + text.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/files/FolderItem.h"

namespace Clippings {

constexpr int kDragID = 128;
constexpr int kDataID = 256;

struct Resource {
  QString type;
  int id = kDataID;
  QByteArray data;
  bool operator==(const Resource&) const = default;
};

// The index record: big-endian 1, 4, 0 and the entry count, then per entry its type, the ID 256
// and eight zero bytes.
QByteArray dragRecord(const QStringList& types);
// One style run of 9-point Monaco, plain, black, for a text without style data.
QByteArray defaultStyle();

// The resources of each clipping, in the order they are added. A text clipping lists "styl" before
// "TEXT" in its index record; without style data it gets the default style.
std::vector<Resource> textClipping(const QByteArray& text, const std::optional<QByteArray>& styl);
std::vector<Resource> pictureClipping(const QByteArray& pict);
std::vector<Resource> soundClipping(const QByteArray& snd);

// Creates the file as an empty text file, then its resource fork for the file kind with these
// resources. Throws tl::IOError; what was written before a failure stays.
void write(const tl::FolderItem& file, const QString& kind, const std::vector<Resource>& resources);
// Writes the two lines of an internet shortcut, text unchanged. Throws tl::IOError.
void writeInternetShortcut(const tl::FolderItem& file, const QString& text);

}  // namespace Clippings
