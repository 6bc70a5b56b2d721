/*
 * Builds an entry's searchable text on demand from its parts and searches it without letter case.
 */
#include "app/FindIndex.h"

namespace {
// U+00FF, the mark between title and text; titlePart cuts at its first occurrence.
const QChar kSeparator(0xFF);
}

QString FindEntry::titlePart() const {
  if (started_) {
    // With a title, only the title is searched for the mark, so a mark inside the title cuts it
    // early.
    const qsizetype at = title_.indexOf(kSeparator);
    return at < 0 ? title_ : title_.left(at);
  }
  const QString whole = text();
  const qsizetype at = whole.indexOf(kSeparator);
  return at < 0 ? whole : whole.left(at);
}

QString FindEntry::text() const {
  QString t;
  if (started_) t = title_ + kSeparator;
  t += QString::fromUtf8(text_);
  t += label_;
  return t;
}

bool FindEntry::contains(const QString& needle) const {
  // An empty needle matches every entry, even an empty one.
  if (needle.isEmpty()) return true;
  // Small entries are searched whole; a large text part is searched on its own and at its seams.
  if (text_.size() < 1 << 20) return text().contains(needle, Qt::CaseInsensitive);
  const QString body = QString::fromUtf8(text_);
  if (body.contains(needle, Qt::CaseInsensitive)) return true;
  // One character short of the needle, so a match crossing an edge lies fully inside head or tail.
  // For a five-character needle, four body characters are joined to the title or the label.
  const qsizetype seam = needle.size() - 1;
  const QString head = (started_ ? title_ + kSeparator : QString()) + body.left(seam);
  const QString tail = body.right(seam) + label_;
  return head.contains(needle, Qt::CaseInsensitive) || tail.contains(needle, Qt::CaseInsensitive);
}
