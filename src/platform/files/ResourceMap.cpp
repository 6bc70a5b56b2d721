/*
 * Parses and builds the bytes of a resource fork. parseResourceFork checks every offset it reads
 * from the header, the map, the type list and the reference lists against its area before copying
 * anything. buildResourceFork groups the resources by type, writes the data, reference lists,
 * names and type entries in one pass, and then puts the header and the map header in front.
 */
#include "platform/files/ResourceMap.h"

#include "platform/files/BigEndian.h"
#include "platform/files/FourCharCode.h"

namespace tl {

namespace {

constexpr qint64 kForkHeaderSize = 16;
constexpr qint64 kDataStart = 256;      // header plus the reserved system and application areas
constexpr qint64 kMapHeaderSize = 28;   // copy of the header, next map, file ref, attributes, two offsets
constexpr qint64 kTypeEntrySize = 8;
constexpr qint64 kRefEntrySize = 12;
constexpr uint16_t kNoName = 0xFFFF;

constexpr qsizetype kMaxNameBytes = 255;  // a name is a Pascal string

}  // namespace

QByteArray resourceName(const QString& name) {
  QByteArray bytes = name.toUtf8();
  if (bytes.size() <= kMaxNameBytes) return bytes;
  qsizetype n = kMaxNameBytes;
  while (n > 0 && (uint8_t(bytes[n]) & 0xC0) == 0x80) --n;  // cut at a character boundary
  return bytes.left(n);
}

std::optional<QList<Resource>> parseResourceFork(const QByteArray& fork) {
  const qint64 size = fork.size();
  if (size < kForkHeaderSize) return std::nullopt;
  // The header holds four 32-bit values: data offset, map offset, data length and map length. Each
  // area must lie inside the fork.
  const qint64 dataStart = be::u32(fork, 0), mapStart = be::u32(fork, 4);
  const qint64 dataLength = be::u32(fork, 8), mapLength = be::u32(fork, 12);
  if (dataStart + dataLength > size || mapStart + mapLength > size) return std::nullopt;
  // The map must hold at least its header and the 16-bit type count.
  if (mapLength < kMapHeaderSize + 2) return std::nullopt;
  const qint64 mapEnd = mapStart + mapLength;

  // The type list and name list offsets, at map bytes 24 and 26, count from the map start.
  const qint64 typeList = mapStart + be::u16(fork, mapStart + 24);
  const qint64 nameList = mapStart + be::u16(fork, mapStart + 26);
  if (typeList + 2 > mapEnd) return std::nullopt;
  // The mask turns a stored 0xFFFF into 0 types, which is what buildResourceFork writes for an
  // empty fork; a stored 0 means one type.
  const int typeCount = (be::u16(fork, typeList) + 1) & 0xFFFF;  // stored as count - 1
  if (typeList + 2 + typeCount * kTypeEntrySize > mapEnd) return std::nullopt;

  // Honest maps give each reference its own 12 bytes and each resource its own data bytes; these
  // two budgets keep a map with overlapping lists from multiplying what it makes us copy.
  qint64 refBudget = mapLength / kRefEntrySize;
  qint64 dataBudget = dataLength;

  QList<Resource> out;
  for (int t = 0; t < typeCount; ++t) {
    const qint64 entry = typeList + 2 + t * kTypeEntrySize;
    const QString type = fourCharText(fork.constData() + entry);
    // A type entry holds four code bytes, the reference count minus one, and the offset of the
    // reference list from the type list.
    const qint64 refCount = qint64(be::u16(fork, entry + 4)) + 1;
    const qint64 refList = typeList + be::u16(fork, entry + 6);
    refBudget -= refCount;
    // Example: a 120-byte map allows 10 references in all, however many types point at the same
    // list.
    if (refBudget < 0 || refList + refCount * kRefEntrySize > mapEnd) return std::nullopt;

    for (qint64 r = 0; r < refCount; ++r) {
      const qint64 ref = refList + r * kRefEntrySize;
      Resource res;
      res.type = type;
      // A reference holds a 16-bit ID, a name offset into the name list (0xFFFF for none), an
      // attribute byte and a 24-bit data offset from the data start, followed by four bytes this
      // parser skips.
      res.id = int16_t(be::u16(fork, ref));
      const uint16_t nameOffset = be::u16(fork, ref + 2);
      res.attributes = be::u8(fork, ref + 4);
      const qint64 dataAt = dataStart + be::u24(fork, ref + 5);

      if (nameOffset != kNoName) {
        const qint64 nameAt = nameList + nameOffset;
        if (nameAt + 1 > mapEnd) return std::nullopt;
        const qint64 nameLength = be::u8(fork, nameAt);
        if (nameAt + 1 + nameLength > mapEnd) return std::nullopt;
        res.name = fork.mid(nameAt + 1, nameLength);
      }

      // The 4-byte length and then the data itself must both stay inside the data area.
      if (dataAt + 4 > dataStart + dataLength) return std::nullopt;
      const qint64 length = be::u32(fork, dataAt);
      dataBudget -= length;
      if (dataBudget < 0 || dataAt + 4 + length > dataStart + dataLength) return std::nullopt;
      res.data = fork.mid(dataAt + 4, length);
      out.append(res);
    }
  }
  return out;
}

std::optional<QByteArray> buildResourceFork(const QList<Resource>& resources) {
  // Group by type, keeping the order in which types first appear.
  QList<QString> types;
  QList<QList<const Resource*>> byType;
  for (const Resource& res : resources) {
    const QByteArray code = fourCharBytes(res.type);
    qsizetype t = 0;
    while (t < types.size() && fourCharBytes(types[t]) != code) ++t;
    if (t == types.size()) {
      types.append(res.type);
      byType.append(QList<const Resource*>());
    }
    byType[t].append(&res);
  }

  QByteArray data;
  QByteArray names;
  QByteArray refs;
  QByteArray typeEntries;
  const qint64 refListsStart = 2 + types.size() * kTypeEntrySize;  // relative to the type list
  for (qsizetype t = 0; t < types.size(); ++t) {
    const qint64 refListOffset = refListsStart + refs.size();
    // Reference list offsets are 16-bit and the count is stored minus one, so one type holds at
    // most 65536 references.
    if (refListOffset > 0xFFFF || byType[t].size() > 0x10000) return std::nullopt;
    typeEntries.append(fourCharBytes(types[t]));
    be::put16(typeEntries, uint16_t(byType[t].size() - 1));
    be::put16(typeEntries, uint16_t(refListOffset));
    for (const Resource* res : byType[t]) {
      // Checked before appending, so it bounds this resource's start offset, which must fit in 24
      // bits.
      if (data.size() > 0xFFFFFF) return std::nullopt;  // 24-bit data offsets
      be::put16(refs, uint16_t(res->id));
      if (res->name.isEmpty()) {
        be::put16(refs, kNoName);
      } else {
        // 0xFFFF is kept for "no name", so the last usable name offset is 0xFFFE.
        if (names.size() > 0xFFFE) return std::nullopt;
        be::put16(refs, uint16_t(names.size()));
        const QByteArray n = res->name.left(kMaxNameBytes);
        names.append(char(n.size())).append(n);
      }
      refs.append(char(res->attributes));
      be::put24(refs, uint32_t(data.size()));
      be::put32(refs, 0);
      be::put32(data, uint32_t(res->data.size()));
      data.append(res->data);
    }
  }
  // The map offset, 256 plus the data size, must fit in the header's 32 bits.
  if (data.size() > 0xFFFFFFFFll - kDataStart) return std::nullopt;

  // The name list follows the map header, the type list and all the reference lists.
  const qint64 nameListOffset = kMapHeaderSize + refListsStart + refs.size();
  if (nameListOffset > 0xFFFF) return std::nullopt;

  QByteArray header;
  be::put32(header, uint32_t(kDataStart));
  be::put32(header, uint32_t(kDataStart + data.size()));
  be::put32(header, uint32_t(data.size()));
  be::put32(header, uint32_t(nameListOffset + names.size()));

  QByteArray map = header;
  be::put32(map, 0);  // next map handle
  be::put16(map, 0);  // file reference number
  be::put16(map, 0);  // map attributes
  be::put16(map, uint16_t(kMapHeaderSize));
  be::put16(map, uint16_t(nameListOffset));
  be::put16(map, uint16_t(types.size() - 1));  // 0xFFFF for an empty fork
  map.append(typeEntries).append(refs).append(names);

  QByteArray fork = header;
  // Zero bytes fill the space between the 16-byte header and the data at offset 256.
  fork.append(kDataStart - kForkHeaderSize, '\0');
  fork.append(data).append(map);
  return fork;
}

}  // namespace tl
