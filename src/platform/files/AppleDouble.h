// The AppleDouble sidecar ("._name") in which macOS keeps Finder info and the resource fork of a
// file on a foreign volume: a header, a table of entries and the entries' bytes, all big-endian.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace tl {

struct AppleDouble {
  static constexpr uint32_t kMagic = 0x00051607;
  static constexpr uint32_t kVersion = 0x00020000;
  static constexpr uint32_t kResourceForkId = 2;
  static constexpr uint32_t kFinderInfoId = 9;
  static constexpr int kFinderInfoSize = 32;
  static constexpr uint16_t kInvisibleFlag = 0x4000;

  struct Entry {
    uint32_t id = 0;
    QByteArray data;
  };

  // Finder info: type (4), creator (4), Finder flags (2), the rest as found; at least 32 bytes.
  QByteArray finderInfo = QByteArray(kFinderInfoSize, '\0');
  std::optional<QByteArray> resourceFork;  // the first fork entry; none: it is missing or empty
  QList<Entry> otherEntries;               // entries of other kinds and further fork entries, as found

  QString type() const;
  QString creator() const;
  uint16_t finderFlags() const;
  void setType(const QString& code);
  void setCreator(const QString& code);
  void setFinderFlags(uint16_t flags);

  // True when nothing is worth keeping: zero Finder info, no fork, no other entries.
  bool isEmpty() const;

  // None when the bytes are not an AppleDouble file or an entry lies outside them.
  static std::optional<AppleDouble> parse(const QByteArray& bytes);
  // Finder info first, other entries next, the resource fork last (where macOS puts it), further
  // fork entries after it.
  QByteArray serialize() const;
};

}  // namespace tl
