// The saved-clipboard document and the scraps folder.
//
// Layout: a 10-byte header (the byte 0x04 and nine blanks), then one record per flavour, in
// capture order, up to the end of the file: the data's byte count as a big-endian IEEE double,
// the four-byte flavour type, the data. UTF-16 flavours ("ut16", "utxt") are stored
// little-endian: their data passes through a byte-order conversion on the way out and back in.
#pragma once
#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

#include "capture/clipdata.h"
#include "platform/files/FolderItem.h"

namespace SavedClipboard {

constexpr qsizetype kHeaderSize = 10;
constexpr qsizetype kRecordHeaderSize = 12;  // length and type

using Conversion = QByteArray (*)(const QByteArray&);

QByteArray header();
// "ut16" or "utxt", letter case ignored.
bool isUtf16Type(const QString& type);

// The document of these flavours. The length field counts the data as given; UTF-16 data is
// written through convert (App::BigEndianConversion unless one is given), which keeps its length.
QByteArray write(std::span<const clipdata> flavours);
QByteArray write(std::span<const clipdata> flavours, Conversion convert);

struct Contents {
  std::vector<clipdata> flavours;  // the whole records, in file order
  // A record was cut short by the end of the file or had a length that cannot be (negative,
  // fractional, not a number, or beyond the file's end): flavours holds the records before it.
  bool damaged = false;
};
// The records of a document; the header is not examined. Every record is measured before
// anything is allocated, so a damaged document costs no more memory than its whole records.
Contents read(const QByteArray& document);
Contents read(const QByteArray& document, Conversion convert);

// Writes the document as a file of the kind "Saved Clipboard": through a temporary file renamed
// into place, so a failure leaves the old file whole; a new file is readable by its owner only.
// Throws tl::IOError.
void writeFile(const tl::FolderItem& file, std::span<const clipdata> flavours);

// "Tamberlocke Scraps" in the user's preferences folder; none without a preferences folder.
tl::FolderItem scrapsFolder();
// Creates the folder when missing and makes it private to its owner; true when it exists.
bool prepareScrapsFolder(const tl::FolderItem& folder);
// The file for a scrap named title: title itself, or when a scrap of that name is still waiting
// in the folder (left there by a launch with documents), "title (2)", "title (3)", ...
tl::FolderItem freeScrapFile(const tl::FolderItem& folder, const QString& title);

}  // namespace SavedClipboard
