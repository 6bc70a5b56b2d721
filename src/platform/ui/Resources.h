// The folder of what the program ships beside itself (logo, user's manual).
#pragma once
#include "platform/files/FolderItem.h"

namespace tl {
// <prefix>/share/tamberlocke beside an installed program, else resources/ of the source tree
// beside a build; none when neither exists.
FolderItem ResourcesFolder();
}
