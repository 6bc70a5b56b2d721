// The AppleDouble sidecar "._name" beside a file or folder, which holds its Finder info and
// resource fork.
#pragma once
#include "platform/files/AppleDouble.h"

#include <QString>
#include <optional>

namespace tl {

// The sidecar of exactly this path (a symbolic link's own, for deleting and renaming the link).
QString sidecarPath(const QString& path);

// Reading and writing follow symbolic links: a link's type and fork are those of its file, kept
// beside that file.

// The sidecar's contents; an empty AppleDouble when there is none; none when it exists but
// cannot be read or is damaged.
std::optional<AppleDouble> readSidecar(const QString& path);

// Replaces the sidecar (atomically); removes it when there is nothing to keep. Throws IOError,
// also when the name leaves no room for the sidecar's.
void writeSidecar(const QString& path, const AppleDouble& info);

}  // namespace tl
