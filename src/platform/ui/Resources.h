// The folder of what the program ships beside itself (logo, user's manual).
#pragma once
#include "platform/files/FolderItem.h"

namespace tl {
// <prefix>/share/tamberlocke beside an installed program, else the folder "resources" that the
// build puts beside the binary (wherever the build directory is); none when neither exists.
FolderItem ResourcesFolder();
}
