/*
 * Reads and writes AppleDouble bytes through the big-endian helpers: parse walks the entry table,
 * keeping the first Finder info and the first resource fork apart and every other entry in order,
 * and serialize lays out the header, table and data in one pass. The accessors read and patch
 * fixed offsets of finderInfo, which parse pads to 32 bytes so those offsets stay in range.
 */
#include "platform/files/AppleDouble.h"

#include <algorithm>

#include "platform/files/BigEndian.h"
#include "platform/files/FourCharCode.h"

namespace tl {

namespace {
constexpr int kHeaderSize = 26;  // magic, version, 16 filler bytes, entry count
// Each descriptor is id, offset and length, four bytes each.
constexpr int kDescriptorSize = 12;
}  // namespace

QString AppleDouble::type() const { return fourCharText(finderInfo.constData()); }
QString AppleDouble::creator() const { return fourCharText(finderInfo.constData() + 4); }
// Bytes 8 and 9 of the Finder info.
uint16_t AppleDouble::finderFlags() const { return be::u16(finderInfo, 8); }

void AppleDouble::setType(const QString& code) { finderInfo.replace(0, 4, fourCharBytes(code)); }
void AppleDouble::setCreator(const QString& code) { finderInfo.replace(4, 4, fourCharBytes(code)); }
void AppleDouble::setFinderFlags(uint16_t flags) { be::set16(finderInfo, 8, flags); }

bool AppleDouble::isEmpty() const {
  // Every Finder info byte must be zero, including any past the first 32.
  return finderInfo.count('\0') == finderInfo.size() && !resourceFork && otherEntries.isEmpty();
}

std::optional<AppleDouble> AppleDouble::parse(const QByteArray& bytes) {
  if (bytes.size() < kHeaderSize || be::u32(bytes, 0) != kMagic) return std::nullopt;
  const uint32_t version = be::u32(bytes, 4);
  // Version 1 files are read too; serialize always writes kVersion.
  if (version != kVersion && version != 0x00010000) return std::nullopt;
  const int count = be::u16(bytes, 24);
  // The whole descriptor table must lie inside the bytes; 64-bit arithmetic keeps 26 + count * 12
  // from overflowing.
  if (kHeaderSize + qint64(count) * kDescriptorSize > bytes.size()) return std::nullopt;

  AppleDouble out;
  bool sawFinderInfo = false;
  bool sawFork = false;  // the first fork entry is the fork, also when it is empty
  qint64 budget = bytes.size();  // entries of an honest file do not overlap
  for (int i = 0; i < count; ++i) {
    const qsizetype at = kHeaderSize + qsizetype(i) * kDescriptorSize;
    const uint32_t id = be::u32(bytes, at);
    const qint64 offset = be::u32(bytes, at + 4);
    const qint64 length = be::u32(bytes, at + 8);
    // Each entry's length is charged against the file size, so entries that all point at one large
    // span cannot multiply memory: two 600-byte entries in a 1000-byte file leave -200 and fail.
    // Offsets are 64-bit, so offset + length cannot wrap.
    budget -= length;
    if (offset + length > bytes.size() || budget < 0) return std::nullopt;
    const QByteArray data = bytes.mid(offset, length);
    if (id == kFinderInfoId && !sawFinderInfo) {
      sawFinderInfo = true;
      out.finderInfo = data;
      // Shorter Finder info is padded with zeros to 32 bytes; longer Finder info is kept whole.
      if (out.finderInfo.size() < kFinderInfoSize)
        out.finderInfo.append(kFinderInfoSize - out.finderInfo.size(), '\0');
    } else if (id == kResourceForkId && !sawFork) {
      sawFork = true;
      // An empty first fork leaves resourceFork unset but still counts as the fork.
      if (length > 0) out.resourceFork = data;
    } else {
      // Duplicate Finder info entries also land here.
      out.otherEntries.append({id, data});
    }
  }
  return out;
}

QByteArray AppleDouble::serialize() const {
  QList<Entry> others, laterForks;
  // Fork entries in otherEntries are set apart to be written after the main fork.
  for (const Entry& e : otherEntries) (e.id == kResourceForkId ? laterForks : others).append(e);
  QList<Entry> entries;
  entries.append({kFinderInfoId, finderInfo});
  // At most 65533 others, leaving room in the 16-bit count for the Finder info and one fork.
  entries.append(others.mid(0, 0xFFFF - 2));  // the count field has 16 bits
  // The fork comes before any further fork entry, so that it stays the one read back; without a
  // fork, an empty entry stands in its place.
  if (resourceFork) entries.append({kResourceForkId, *resourceFork});
  else if (!laterForks.isEmpty()) entries.append({kResourceForkId, QByteArray()});
  // Later forks fill whatever remains of the 65535 entries; the max keeps that remainder from
  // going negative.
  entries.append(laterForks.mid(0, std::max<qsizetype>(0, 0xFFFF - entries.size())));

  QByteArray out;
  be::put32(out, kMagic);
  be::put32(out, kVersion);
  out.append(16, '\0');
  be::put16(out, uint16_t(entries.size()));
  // Data starts right after the table: with Finder info (32 bytes) and a 100-byte fork, the
  // offsets are 50 and 82 and the result is 182 bytes.
  uint32_t offset = uint32_t(kHeaderSize + entries.size() * kDescriptorSize);
  for (const Entry& e : entries) {
    be::put32(out, e.id);
    be::put32(out, offset);
    be::put32(out, uint32_t(e.data.size()));
    offset += uint32_t(e.data.size());
  }
  for (const Entry& e : entries) out.append(e.data);
  return out;
}

}  // namespace tl
