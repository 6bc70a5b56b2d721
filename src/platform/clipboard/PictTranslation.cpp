/*
 * Adds one "PICT" flavour converted from the picture flavours, unless a PICT flavour is already
 * present. Candidates are tried PNG first, then JPEG, then the rest in offer order, and the first
 * conversion that gives bytes wins.
 */
#include "platform/clipboard/ClipSnapshot.h"

#include "platform/clipboard/ClipboardTypes.h"
#include "platform/picture/Pict.h"
#include "platform/strings/Strings.h"

namespace tl {

void addTranslatedPicture(std::vector<ClipFlavour>& flavours) {
  std::vector<const ClipFlavour*> pictures;
  for (const ClipFlavour& f : flavours) {
    if (equalsNoCase(f.type, QStringLiteral("PICT"))) return;
    if (ClipboardTypes::isPictureCode(f.type)) pictures.push_back(&f);
  }
  // PNG first, then JPEG (a picture can hold either as it is), then the others in offer order.
  auto rank = [](const ClipFlavour* f) {
    if (equalsNoCase(f->type, QStringLiteral("PNGf"))) return 0;
    if (equalsNoCase(f->type, QStringLiteral("JPEG"))) return 1;
    return 2;
  };
  std::stable_sort(pictures.begin(), pictures.end(), [&](auto a, auto b) { return rank(a) < rank(b); });
  for (const ClipFlavour* f : pictures) {
    QByteArray pict = pictFromImageData(f->data, ClipboardTypes::pictureMimeType(f->type).toLatin1());
    if (!pict.isEmpty()) {
      // The pointers in `pictures` point into `flavours`. Returning right after push_back keeps
      // them from being used once the vector may have reallocated.
      flavours.push_back({QStringLiteral("PICT"), std::move(pict)});
      return;
    }
  }
}

}  // namespace tl
