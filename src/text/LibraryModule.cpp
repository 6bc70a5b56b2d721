#include "text/LibraryModule.h"

#include "platform/strings/Utf16Buffer.h"

#include <array>

namespace LibraryModule {
namespace {

using tl::Utf16Buffer;

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// Number of hexadecimal digits of a code, at least two (the encoders pad 0 to 15 with a zero).
constexpr int hexWidth(char32_t code) {
  int width = 2;
  while (width < 8 && (code >> (4 * width)) != 0) ++width;
  return width;
}

void pushPercent(Utf16Buffer& out, char32_t code) {
  const int width = hexWidth(code);
  out.push(u'%');
  for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) out.push(kHexDigits[(code >> shift) & 0xF]);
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

template <typename Keep>
QString percentEncode(const QString& text, Keep keep) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  qsizetype length = 0;
  for (qsizetype i = 0; i < n;) {
    int units = 1;
    const char32_t code = tl::codePointAt(s, i, n, &units);
    length += keep(code) ? 1 : 1 + hexWidth(code);
    i += units;
  }
  Utf16Buffer out(length);
  out.reserveMore(length);
  for (qsizetype i = 0; i < n;) {
    int units = 1;
    const char32_t code = tl::codePointAt(s, i, n, &units);
    if (keep(code)) {
      out.push(char16_t(code));
    } else {
      pushPercent(out, code);
    }
    i += units;
  }
  return out.take();
}

}  // namespace

QString CR() { return QString(QChar(u'\r')); }

QString LF() { return QString(QChar(u'\n')); }

QString EscapeUnixMetaCharacter(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  qsizetype escapes = 0;
  for (qsizetype i = 0; i < n; ++i) escapes += s[i] < 128 && kShellEscape[s[i]] != 0;
  if (escapes == 0) return text;
  Utf16Buffer out(n + escapes);
  out.reserveMore(n + escapes);
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c < 128 && kShellEscape[c] != 0) {
      out.push(u'\\');
      out.push(kShellEscape[c]);
    } else {
      out.push(c);
    }
  }
  return out.take();
}

QString URLEncode(const QString& text) {
  return percentEncode(text, [](char32_t code) { return code < 123 && kUrlKept[code]; });
}

QString URLEncodeAll(const QString& text) {
  return percentEncode(text, [](char32_t) { return false; });
}

}  // namespace LibraryModule
