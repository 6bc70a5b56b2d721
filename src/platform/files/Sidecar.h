// The AppleDouble sidecar "._name" beside a file or folder, which holds its Finder info and
// resource fork.
#pragma once
#include "platform/files/AppleDouble.h"

#include <QString>
#include <optional>

namespace tl {

QString sidecarPath(const QString& path);

// The sidecar's contents; an empty AppleDouble when there is none; none when it exists but
// cannot be read or is damaged.
std::optional<AppleDouble> readSidecar(const QString& path);

// Replaces the sidecar; removes it when there is nothing to keep. Throws IOError.
void writeSidecar(const QString& path, const AppleDouble& info);

}  // namespace tl
