/*
 * Keeps one process-wide list of named file kinds; add removes any kind of the same name first, so
 * find meets at most one per name.
 */
#include "platform/files/FileTypeRegistry.h"

#include <QList>

namespace tl::FileTypeRegistry {

namespace {
QList<FileType>& kinds() {
  static QList<FileType> list;
  return list;
}
}  // namespace

void add(const FileType& type) {
  // Re-adding a name moves that kind to the end of the list.
  remove(type.Name);
  kinds().append(type);
}

void remove(const QString& name) {
  kinds().removeIf([&](const FileType& t) { return t.Name == name; });
}

std::optional<FileType> find(const QString& name) {
  for (const FileType& t : kinds())
    if (t.Name == name) return t;
  return std::nullopt;
}

}  // namespace tl::FileTypeRegistry
