#include "prefs/LimitField.h"

#include "platform/strings/Strings.h"

#include <algorithm>

namespace LimitField {

bool passesKey(const QString& key) {
  // A key's text is one character; a longer text (an input method's) passes only when each of
  // its characters would.
  for (const QChar ch : key) {
    if (ch.unicode() < 32) continue;
    if (tl::inStr(QStringLiteral("1234567890,."), QString(ch)) == 0) return false;
  }
  return true;
}

int32_t limitFromText(const QString& text) { return std::max<int32_t>(0, tl::Val(text.trimmed())); }

}  // namespace LimitField
