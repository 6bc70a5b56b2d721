// What the system clipboard receives when a file is imported: the file's kind is told by the
// Option key, its creator and type codes and its name; reading it gives flavours, a text or a
// picture.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

#include "capture/clipdata.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOError.h"

namespace DocumentReader {

enum class Branch {
  ShellPath,         // the Option key is down, or no other test holds
  SavedClipboard,    // creator "ZQ9J", type "WMPL"
  InternetLocation,  // creator "drag" or "MACS" with type "ilht"
  TextClipping,      // ... "clpt"
  PictureClipping,   // ... "clpp"
  SoundClipping,     // ... "clps"
  Picture,           // a picture type code or name ending
  Text,              // type "TEXT"
};

// The first test of the import's table that holds; every comparison ignores letter case and a
// name test looks at the name's last four characters.
Branch choose(bool optionDown, const QString& creator, const QString& type, const QString& name);

struct Content {
  enum Kind { Flavours, Text, Picture };
  Kind kind = Flavours;
  Branch branch = Branch::ShellPath;  // how the file was read
  std::vector<clipdata> flavours;  // added in order; none leaves the clipboard as it is
  bool damaged = false;  // a saved clipboard that ends in a damaged record: flavours are those before it
  QString text;
  QImage picture;
};

// A named pipe, device or socket: refused before anything opens it (a pipe would block).
class NotAFileOrFolder : public tl::IOError {
 public:
  using tl::IOError::IOError;
};

// Reads the file for its branch. A file without type and creator codes whose bytes start like a
// saved clipboard is read as one; any other takes the type code of its content type. Throws
// NotAFileOrFolder for a special file, tl::IOError when the file, its resource fork or its picture
// cannot be read, or a saved clipboard holds no whole record but is not empty; the clipboard must
// then stay as it is.
Content read(const tl::FolderItem& file, bool optionDown);

// A text file's lines, each followed by a carriage return. A line ends at CR, LF or CR LF; the
// file is read as UTF-8 (a leading byte-order mark dropped), a line that is not valid UTF-8 as
// Latin-1.
QString textOfLines(const QByteArray& file);

}  // namespace DocumentReader
