#include "platform/clipboard/ClipSnapshot.h"

#include "platform/strings/Strings.h"

namespace tl {

const ClipFlavour* ClipSnapshot::find(const QString& type) const {
  if (indexed_) {
    const auto at = firstOf_.constFind(type.toCaseFolded());
    return at == firstOf_.constEnd() ? nullptr : &flavours[at.value()];
  }
  for (const ClipFlavour& f : flavours)
    if (equalsNoCase(f.type, type)) return &f;
  return nullptr;
}

void ClipSnapshot::index() {
  firstOf_.clear();
  firstOf_.reserve(qsizetype(flavours.size()));
  // Walking back, the first flavour of a type is inserted last and stays.
  for (size_t i = flavours.size(); i-- > 0;) firstOf_.insert(flavours[i].type.toCaseFolded(), i);
  indexed_ = true;
}

}  // namespace tl
