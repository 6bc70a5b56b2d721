// The classic Mac resource fork layout: a 16-byte header, the data area (each resource's bytes
// behind a 4-byte length) and the resource map (type list, reference lists, name list).
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace tl {

struct Resource {
  QString type;  // four-character type code
  int16_t id = 0;
  QByteArray name;  // the name's bytes as stored, at most 255; empty: no name
  uint8_t attributes = 0;
  QByteArray data;
};

// The stored form of a name given as text: UTF-8, cut to 255 bytes at a character boundary.
QByteArray resourceName(const QString& name);

// The resources of a fork in map order (by type as the type list has them, then by reference).
// None when the fork is damaged: any offset, count or length that leaves its area. Never reads or
// allocates beyond the given bytes.
std::optional<QList<Resource>> parseResourceFork(const QByteArray& fork);

// A fork holding the resources (names written byte for byte); types appear in order of their first resource, references in list
// order. None when the resources do not fit the format (data area over 16 MB, map over 64 KB).
std::optional<QByteArray> buildResourceFork(const QList<Resource>& resources);

}  // namespace tl
