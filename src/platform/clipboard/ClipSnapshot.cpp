#include "platform/clipboard/ClipSnapshot.h"

#include "platform/strings/Strings.h"

namespace tl {

const ClipFlavour* ClipSnapshot::find(const QString& type) const {
  for (const ClipFlavour& f : flavours)
    if (equalsNoCase(f.type, type)) return &f;
  return nullptr;
}

}  // namespace tl
