/*
 * Trims only spaces and tabs, as isTrimBlank defines them, scanning inward from each end.
 */
#include "platform/strings/Trim.h"

namespace tl {
namespace {

qsizetype leadingBlanks(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && isTrimBlank(text[i].unicode())) ++i;
  return i;
}

// Stops at from, so an all-blank text counts its blanks once: "  " gives start 2, tail 0 and an
// empty result.
qsizetype trailingBlanks(const QString& text, qsizetype from) {
  qsizetype end = text.size();
  while (end > from && isTrimBlank(text[end - 1].unicode())) --end;
  return text.size() - end;
}

}  // namespace

QString Trim(const QString& text) {
  const qsizetype start = leadingBlanks(text);
  const qsizetype tail = trailingBlanks(text, start);
  return text.mid(start, text.size() - start - tail);
}

QString LTrim(const QString& text) { return text.mid(leadingBlanks(text)); }

}  // namespace tl
