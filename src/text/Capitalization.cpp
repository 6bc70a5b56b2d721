#include "text/Capitalization.h"

#include "platform/strings/Case.h"
#include "platform/strings/Trim.h"
#include "platform/strings/Utf16Buffer.h"

namespace TextTransform {
namespace {

constexpr bool isSentenceSeparator(char32_t c) {
  return c == U'.' || c == U'?' || c == U':' || c == U'\r' || c == U'\n';
}

}  // namespace

QString allUppercase(const QString& text) { return tl::Uppercase(text); }

QString allLowercase(const QString& text) { return tl::Lowercase(text); }

QString capitalizeWords(const QString& text) { return tl::Titlecase(text); }

QString capitalizeSentences(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  tl::Utf16Buffer out(n);
  out.reserveMore(n);
  bool capitalizeNext = true;  // at the start, or after a separator and the blanks after it
  bool atStart = true;
  qsizetype i = 0;
  while (i < n) {
    const char16_t c = s[i];
    if (!capitalizeNext) {
      out.push(c);
      capitalizeNext = isSentenceSeparator(c);
      ++i;
      continue;
    }
    if (!atStart && tl::isTrimBlank(c)) {
      out.push(u' ');
      ++i;
      continue;
    }
    int units = 1;
    const char32_t code = tl::codePointAt(s, i, n, &units);
    const char32_t title = tl::titlecaseOf(code);
    // A simple title-case mapping never leaves its plane, so the length stays.
    out.pushCodePoint((title < 0x10000) == (code < 0x10000) ? title : code);
    capitalizeNext = isSentenceSeparator(code);
    atStart = false;
    i += units;
  }
  return out.take();
}

}  // namespace TextTransform
