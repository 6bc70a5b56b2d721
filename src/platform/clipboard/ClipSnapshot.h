// One clipboard content: its flavours in offer order, immutable once published.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace tl {

struct ClipFlavour {
  QString type;  // four-character code ("TEXT", "PNGf", ...)
  QByteArray data;
};

struct ClipSnapshot {
  uint32_t token = 0;  // the Handle under which this content became current
  bool concealed = false;  // a password manager marked it secret: nothing of it was read
  // The X server time of the owner change this content came with; for our own writes, the last
  // change of another program's that we had taken in (0: none known).
  unsigned long changeTime = 0;
  std::vector<ClipFlavour> flavours;

  // First flavour whose type equals `type` (case-blind), or nullptr.
  const ClipFlavour* find(const QString& type) const;
  // Makes find a hash lookup. Called once the flavours are final, before the snapshot is shared.
  void index();

 private:
  QHash<QString, size_t> firstOf_;  // case-folded type -> first flavour of that type
  bool indexed_ = false;
};

using ClipSnapshotPtr = std::shared_ptr<const ClipSnapshot>;

// Adds a "PICT" flavour after the others when the list holds a picture (image/*) but no "PICT".
void addTranslatedPicture(std::vector<ClipFlavour>& flavours);

}  // namespace tl
