/*
 * Case mapping for the capitalisation commands: the first three pass the whole text to the
 * platform case functions. capitalizeSentences walks the UTF-16 units once with scanBlocks,
 * copying blocks that need no change and handing each other character to a callback. One flag,
 * shared by both callbacks, records whether the next non-blank character starts a sentence.
 */
#include "text/Capitalization.h"

#include "platform/strings/Case.h"
#include "platform/strings/Trim.h"
#include "platform/strings/Utf16Buffer.h"
#include "platform/strings/Utf16Simd.h"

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
  namespace simd = tl::simd;
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  tl::Utf16Buffer out(n);
  out.reserveMore(n);
  bool capitalizeNext = true;  // at the start, or after a separator and the blanks after it
  // A block may be copied whole only while no capital is pending and it holds no separator, so the
  // flag is still false after it.
  auto clean = [&capitalizeNext](simd::Units v, qsizetype) {
    const simd::Units separators =
        simd::either(simd::either(simd::equal(v, u'.'), simd::equal(v, u'?')),
                     simd::either(simd::equal(v, u':'), simd::either(simd::equal(v, u'\r'), simd::equal(v, u'\n'))));
    return !capitalizeNext && simd::none(separators);
  };
  auto unit = [&](qsizetype i, char16_t*& d) {
    const char16_t c = s[i];
    if (!capitalizeNext) {
      *d++ = c;
      capitalizeNext = isSentenceSeparator(c);
      return i + 1;
    }
    // Blanks after a separator become spaces and keep the flag set. At index 0 a blank takes the
    // title-case path instead, which clears the flag.
    if (i > 0 && tl::isTrimBlank(c)) {
      *d++ = u' ';
      return i + 1;
    }
    int units = 1;
    const char32_t code = tl::codePointAt(s, i, n, &units);
    const char32_t title = tl::titlecaseOf(code);
    // A simple title-case mapping never leaves its plane, so the length stays.
    const char32_t written = (title < 0x10000) == (code < 0x10000) ? title : code;
    if (written < 0x10000) {
      *d++ = char16_t(written);
    } else {
      *d++ = char16_t(0xD7C0 + (written >> 10));
      *d++ = char16_t(0xDC00 | (written & 0x3FF));
    }
    capitalizeNext = isSentenceSeparator(code);
    return i + units;
  };
  out.setCursor(simd::scanBlocks(s, 0, n, out.cursor(), clean, unit));
  return out.take();
}

}  // namespace TextTransform
