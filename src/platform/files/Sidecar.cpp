/*
 * Locates, reads and writes the AppleDouble sidecar "._name" of an item; "/a/b.txt" has
 * "/a/._b.txt". Reading and writing first pass the path through followLinks.
 */
#include "platform/files/Sidecar.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/IOError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace tl {

QString sidecarPath(const QString& path) {
  const QFileInfo info(path);
  return info.path() + QStringLiteral("/._") + info.fileName();
}

std::optional<AppleDouble> readSidecar(const QString& path) {
  QFile file(sidecarPath(followLinks(path)));
  // A missing sidecar reads as an empty one; only an unreadable or unparsable sidecar gives none.
  if (!file.exists()) return AppleDouble();
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return AppleDouble::parse(file.readAll());
}

void writeSidecar(const QString& path, const AppleDouble& info) {
  const QString side = sidecarPath(followLinks(path));
  // With nothing to keep, the sidecar file is removed instead of written.
  if (info.isEmpty()) {
    // A name too long for a sidecar has none to remove.
    if (::unlink(QFile::encodeName(side).constData()) != 0 && errno != ENOENT && errno != ENAMETOOLONG)
      throw ioErrorFromErrno("cannot remove", side, errno);
    return;
  }
  writeFileAtomically(side, info.serialize());
}

}  // namespace tl
