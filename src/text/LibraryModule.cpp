#include "text/LibraryModule.h"

#include <array>

#include "platform/strings/Utf16Buffer.h"
#include "platform/strings/Utf16Simd.h"

namespace LibraryModule {
namespace {

namespace simd = tl::simd;
using tl::Utf16Buffer;

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Number of hexadecimal digits of a code, at least two (the encoders pad 0 to 15 with a zero).
constexpr int hexWidth(char32_t code) {
  int width = 2;
  while (width < 8 && (code >> (4 * width)) != 0) ++width;
  return width;
}

char16_t* pushPercent(char16_t* d, char32_t code) {
  const int width = hexWidth(code);
  *d++ = u'%';
  for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) *d++ = kHexDigits[(code >> shift) & 0xF];
  return d;
}

// Which of the codes below 123 URL Encode keeps as they are.
constexpr std::array<bool, 123> kUrlKept = [] {
  std::array<bool, 123> kept{};
  for (int c = 33; c < 123; ++c) kept[c] = c != '"' && c != '%' && c != '\\';
  return kept;
}();

// What the shell escape puts in place of each ASCII code: 0 keeps the character, else the
// second character of a backslash pair.
constexpr std::array<char16_t, 128> kShellEscape = [] {
  std::array<char16_t, 128> escape{};
  for (char c : {'\\', '"', '\'', '$', ' ', '<', '>', '(', ')', '{', '}', '[', ']', ';', '|', '?', '`', '#', '&'})
    escape[static_cast<unsigned char>(c)] = char16_t(c);
  escape['\n'] = u'n';
  escape['\r'] = u'r';
  escape['\t'] = u't';
  return escape;
}();

// Lanes that URL Encode writes as they are: 33 to 122 but for ", % and \.
simd::Units urlKept(simd::Units v) {
  const simd::Units special =
      simd::either(simd::equal(v, u'"'), simd::either(simd::equal(v, u'%'), simd::equal(v, u'\\')));
  return simd::andNot(simd::inRange(v, 33, 122), special);
}

// Lanes that the shell escape rewrites: tab, line feed, carriage return, space, " # $ & ' ( )
// ; < > ? [ \ ] ` { | }.
simd::Units shellMeta(simd::Units v) {
  using simd::either;
  using simd::inRange;
  return either(
      either(either(inRange(v, 9, 10), simd::equal(v, 13)), either(simd::equal(v, 32), inRange(v, 34, 36))),
      either(either(inRange(v, 38, 41), inRange(v, 59, 60)),
             either(either(inRange(v, 62, 63), inRange(v, 91, 93)), either(simd::equal(v, 96), inRange(v, 123, 125)))));
}

template <typename Keep>
QString percentEncode(const QString& text, Keep keep, bool keepsAny) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  // A block of eight kept units is written as it is: eight output units.
  auto clean = [keepsAny](simd::Units v, qsizetype) { return keepsAny && simd::bits(urlKept(v)) == 0xFFFF; };
  qsizetype length = 0;
  qsizetype i = 0;
  while (i < n) {
    if (i + simd::kLanes <= n && clean(simd::load(s + i), i)) {
      length += simd::kLanes;
      i += simd::kLanes;
      continue;
    }
    int units = 1;
    const char32_t code = tl::codePointAt(s, i, n, &units);
    length += keep(code) ? 1 : 1 + hexWidth(code);
    i += units;
  }
  Utf16Buffer out(length);
  out.reserveMore(length);
  auto encode = [&](qsizetype k, char16_t*& d) {
    int units = 1;
    const char32_t code = tl::codePointAt(s, k, n, &units);
    if (keep(code)) {
      *d++ = char16_t(code);
    } else {
      d = pushPercent(d, code);
    }
    return k + units;
  };
  out.setCursor(simd::scanBlocks(s, 0, n, out.cursor(), clean, encode));
  return out.take();
}

}  // namespace

QString CR() { return QString(QChar(u'\r')); }

QString LF() { return QString(QChar(u'\n')); }

QString EscapeUnixMetaCharacter(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  auto escaped = [](char16_t c) { return c < 128 && kShellEscape[c] != 0; };
  auto clean = [](simd::Units v, qsizetype) { return simd::none(shellMeta(v)); };
  qsizetype escapes = 0;
  qsizetype i = 0;
  for (; i + simd::kLanes <= n; i += simd::kLanes) {
    if (clean(simd::load(s + i), i)) continue;
    for (int k = 0; k < simd::kLanes; ++k) escapes += escaped(s[i + k]);
  }
  for (; i < n; ++i) escapes += escaped(s[i]);
  if (escapes == 0) return text;

  Utf16Buffer out(n + escapes);
  out.reserveMore(n + escapes);
  auto unit = [&](qsizetype k, char16_t*& d) {
    const char16_t c = s[k];
    if (escaped(c)) {
      *d++ = u'\\';
      *d++ = kShellEscape[c];
    } else {
      *d++ = c;
    }
    return k + 1;
  };
  out.setCursor(simd::scanBlocks(s, 0, n, out.cursor(), clean, unit));
  return out.take();
}

QString URLEncode(const QString& text) {
  return percentEncode(
      text, [](char32_t code) { return code < 123 && kUrlKept[code]; }, true);
}

QString URLEncodeAll(const QString& text) {
  return percentEncode(
      text, [](char32_t) { return false; }, false);
}

}  // namespace LibraryModule
