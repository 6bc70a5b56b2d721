#include "capture/SavedClipboard.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sys/stat.h>

#include "app/App.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileTypeRegistry.h"
#include "platform/files/FourCharCode.h"
#include "platform/files/IOError.h"
#include "platform/files/Sidecar.h"
#include "platform/strings/Strings.h"

namespace SavedClipboard {

namespace {

const QString kKind = QStringLiteral("Saved Clipboard");
const QString kScrapsFolder = QStringLiteral("Tamberlocke Scraps");

void putDouble(QByteArray& out, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int shift = 56; shift >= 0; shift -= 8) out.append(char(bits >> shift));
}

double getDouble(const QByteArray& in, qsizetype at) {
  uint64_t bits = 0;
  for (qsizetype i = at; i < at + 8; ++i) bits = (bits << 8) | uint8_t(in[i]);
  return std::bit_cast<double>(bits);
}

// Files created while it lives are readable and writable by their owner only.
class PrivateFileMode {
 public:
  PrivateFileMode() : old_(::umask(077)) {}
  ~PrivateFileMode() { ::umask(old_); }

 private:
  mode_t old_;
};

}  // namespace

QByteArray header() { return QByteArray(1, '\x04') + QByteArray(9, ' '); }

bool isUtf16Type(const QString& type) {
  return tl::equalsNoCase(type, QStringLiteral("ut16")) || tl::equalsNoCase(type, QStringLiteral("utxt"));
}

QByteArray write(std::span<const clipdata> flavours) { return write(flavours, &App::BigEndianConversion); }

QByteArray write(std::span<const clipdata> flavours, Conversion convert) {
  qsizetype size = kHeaderSize;
  for (const clipdata& f : flavours) size += kRecordHeaderSize + f.data.size();
  QByteArray out;
  out.reserve(size);
  out += header();
  for (const clipdata& f : flavours) {
    putDouble(out, double(f.data.size()));
    out += tl::fourCharBytes(f.name);
    out += isUtf16Type(f.name) ? convert(f.data) : f.data;
  }
  return out;
}

Contents read(const QByteArray& document) { return read(document, &App::BigEndianConversion); }

Contents read(const QByteArray& document, Conversion convert) {
  // The record headers first, without allocating: the records that hold together up to the first
  // one that does not.
  Contents contents;
  qsizetype at = std::min(kHeaderSize, document.size());
  qsizetype records = 0;
  for (; at < document.size(); ++records) {
    const qsizetype left = document.size() - at;
    if (left < kRecordHeaderSize) {
      contents.damaged = true;
      break;
    }
    const double length = getDouble(document, at);
    // NaN fails every comparison, so it lands here too.
    if (!(length >= 0 && length <= double(left - kRecordHeaderSize) && std::floor(length) == length)) {
      contents.damaged = true;
      break;
    }
    at += kRecordHeaderSize + qsizetype(length);
  }

  contents.flavours.reserve(size_t(records));
  at = std::min(kHeaderSize, document.size());
  for (qsizetype i = 0; i < records; ++i) {
    const auto length = qsizetype(getDouble(document, at));
    const QString type = tl::fourCharText(document.constData() + at + 8);
    QByteArray data = document.mid(at + kRecordHeaderSize, length);
    at += kRecordHeaderSize + length;
    if (isUtf16Type(type)) data = convert(data);
    contents.flavours.push_back(clipdata{type, std::move(data)});
  }
  return contents;
}

void writeFile(const tl::FolderItem& file, std::span<const clipdata> flavours) {
  if (!file) throw tl::IOError(QStringLiteral("no file given"));
  const QByteArray bytes = write(flavours);
  std::optional<tl::AtomicFile> out;
  {
    const PrivateFileMode mode;
    out.emplace(file.AbsolutePath());
  }
  out->write(bytes);
  // The new file's codes replace whatever the old sidecar held. The sidecar goes in place before
  // the data, so a visible document always has its type; a sidecar that cannot be written fails
  // the save and leaves the old file as it was.
  tl::AppleDouble side;
  if (const std::optional<tl::FileType> kind = tl::FileTypeRegistry::find(kKind)) {
    side.setType(kind->MacType);
    side.setCreator(kind->MacCreator);
  }
  out->commit([&side](const QString& target) {
    const PrivateFileMode mode;
    tl::writeSidecar(target, side);
  });
}

tl::FolderItem scrapsFolder() {
  const tl::FolderItem prefs = tl::PreferencesFolder();
  return prefs ? prefs.Child(kScrapsFolder) : tl::FolderItem();
}

bool prepareScrapsFolder(const tl::FolderItem& folder) {
  if (!folder.CreateAsFolder()) return false;
  QFile::setPermissions(folder.AbsolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return true;
}

tl::FolderItem freeScrapFile(const tl::FolderItem& folder, const QString& title) {
  tl::FolderItem file = folder.Child(title);
  for (int n = 2; file && file.Exists(); ++n)
    file = folder.Child(QStringLiteral("%1 (%2)").arg(title).arg(n));
  return file;
}

}  // namespace SavedClipboard
