/*
 * Case-blind string helpers with 1-based positions and field numbers. Search, replace and field
 * splitting all pass Qt::CaseInsensitive, while byte replacement matches exactly. Val parses
 * digits itself, so it stops at the first non-digit instead of rejecting the text.
 */
#include "platform/strings/Strings.h"

#include <limits>

namespace tl {

bool equalsNoCase(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A start below 1 is raised to 1, then shifted to Qt's 0-based index, and the hit is shifted back.
// For example, inStr(3, "abcabc", "B") searches from index 2, finds 4 and returns 5. An empty
// needle matches at start while start is at most size + 1.
int inStr(int start, const QString& haystack, const QString& needle) {
  if (start < 1) start = 1;
  if (needle.isEmpty()) return start <= haystack.size() + 1 ? start : 0;
  const qsizetype at = haystack.indexOf(needle, start - 1, Qt::CaseInsensitive);
  return at < 0 ? 0 : static_cast<int>(at + 1);
}

bool containsNoCase(const QString& haystack, const QString& needle) {
  return haystack.contains(needle, Qt::CaseInsensitive);
}

// Accumulates in 64 bits and clamps after each digit, so the value stays within the 32-bit range
// for its sign. "-99999999999" gives the minimum, "12ab" gives 12, and an empty or sign-only text
// gives 0.
int32_t Val(const QString& text) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  int64_t value = 0;
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                 : int64_t(std::numeric_limits<int32_t>::max());
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i].unicode() - u'0');
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

QString Str(int64_t value) { return QString::number(value); }

QString ReplaceAll(const QString& source, const QString& find, const QString& replacement) {
  if (find.isEmpty()) return source;
  QString out = source;
  out.replace(find, replacement, Qt::CaseInsensitive);
  return out;
}

QByteArray ReplaceAllB(const QByteArray& source, const QByteArray& find, const QByteArray& replacement) {
  if (find.isEmpty()) return source;
  QByteArray out = source;
  out.replace(find, replacement);
  return out;
}

// Skips n - 1 separators case-blind, then takes the text up to the next separator or the end.
// NthField("a,b,c", ",", 2) is "b", and n = 4 gives empty. With an empty separator the whole text
// is field 1.
QString NthField(const QString& text, const QString& separator, int n) {
  if (n < 1 || separator.isEmpty()) return n == 1 ? text : QString();
  qsizetype from = 0;
  for (int field = 1; field < n; ++field) {
    const qsizetype at = text.indexOf(separator, from, Qt::CaseInsensitive);
    if (at < 0) return QString();
    from = at + separator.size();
  }
  const qsizetype end = text.indexOf(separator, from, Qt::CaseInsensitive);
  return text.mid(from, end < 0 ? -1 : end - from);
}

int CountFields(const QString& text, const QString& separator) {
  if (separator.isEmpty()) return 1;
  return static_cast<int>(text.count(separator, Qt::CaseInsensitive)) + 1;
}

}  // namespace tl
