#include "text/WhiteSpace.h"

#include <bit>

#include "platform/strings/Trim.h"
#include "platform/strings/Utf16Buffer.h"
#include "platform/strings/Utf16Simd.h"

namespace TextTransform {
namespace {

namespace simd = tl::simd;
using tl::Utf16Buffer;

constexpr bool isLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
constexpr bool isSentenceMark(char16_t c) { return c == u'.' || c == u'?' || c == u'!'; }

simd::Units lineBreaks(simd::Units v) { return simd::either(simd::equal(v, u'\r'), simd::equal(v, u'\n')); }
simd::Units sentenceMarks(simd::Units v) {
  return simd::either(simd::either(simd::equal(v, u'.'), simd::equal(v, u'?')), simd::equal(v, u'!'));
}

}  // namespace

QString removeExcessWhiteSpace(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && tl::isTrimBlank(s[begin])) ++begin;
  while (end > begin && tl::isTrimBlank(s[end - 1])) --end;
  // Collapsing keeps the first and last characters of the trimmed middle, so trimming first
  // gives the same text as trimming last. Within the middle a space goes when a space comes
  // right before it, and a line break when the two characters before it are the same line
  // break: every run of spaces keeps one, every run of one line-break character keeps two.
  Utf16Buffer out(end - begin);
  out.reserveMore(end - begin);
  auto clean = [&](simd::Units v, qsizetype i) {
    if (i < begin + 2) return false;
    const simd::Units one = simd::load(s + i - 1);
    const simd::Units two = simd::load(s + i - 2);
    const simd::Units doubledSpace = simd::both(simd::equal(v, u' '), simd::equal(one, u' '));
    const simd::Units tripledBreak = simd::both(lineBreaks(v), simd::both(simd::equal(v, one), simd::equal(one, two)));
    return simd::none(simd::either(doubledSpace, tripledBreak));
  };
  auto unit = [&](qsizetype i, char16_t*& d) {
    const char16_t c = s[i];
    const bool dropped = (c == u' ' && i > begin && s[i - 1] == u' ') ||
                         (isLineBreak(c) && i > begin + 1 && s[i - 1] == c && s[i - 2] == c);
    *d = c;
    d += !dropped;
    return i + 1;
  };
  out.setCursor(simd::scanBlocks(s, begin, end, out.cursor(), clean, unit));
  return out.take();
}

QString removeAllWhiteSpace(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  Utf16Buffer out(n);
  out.reserveMore(n);
  char16_t* d = out.cursor();
  char16_t last = 0;  // the last character kept
  auto unit = [&](qsizetype i) {
    const char16_t c = s[i];
    if (c != u' ' && !(c == last && isLineBreak(c))) {
      *d++ = c;
      last = c;
    }
  };
  qsizetype i = 0;
  for (; i + simd::kLanes <= n; i += simd::kLanes) {
    const simd::Units v = simd::load(s + i);
    if (!simd::none(lineBreaks(v))) {
      for (int k = 0; k < simd::kLanes; ++k) unit(i + k);
      continue;
    }
    // No line break: the spaces go, everything else stays.
    const unsigned spaces = simd::bits(simd::equal(v, u' '));
    if (spaces == 0) {
      simd::store(d, v);
      d += simd::kLanes;
    } else {
      for (int k = 0; k < simd::kLanes; ++k) {
        *d = s[i + k];
        d += !simd::lane(spaces, k);
      }
    }
    const unsigned kept = ~spaces & 0xFFFF;
    if (kept != 0) last = s[i + (31 - std::countl_zero(kept)) / 2];
  }
  for (; i < n; ++i) unit(i);
  out.setCursor(d);
  return out.take();
}

QString removeLineBreaks(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  Utf16Buffer out(n);
  out.reserveMore(n);
  auto clean = [](simd::Units v, qsizetype) { return simd::none(lineBreaks(v)); };
  auto unit = [s](qsizetype i, char16_t*& d) {
    *d = s[i];
    d += !isLineBreak(s[i]);
    return i + 1;
  };
  out.setCursor(simd::scanBlocks(s, 0, n, out.cursor(), clean, unit));
  return out.take();
}

QString addLineBreaks(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  qsizetype marks = 0;
  qsizetype i = 0;
  for (; i + simd::kLanes <= n; i += simd::kLanes)
    marks += std::popcount(simd::bits(sentenceMarks(simd::load(s + i)))) / 2;
  for (; i < n; ++i) marks += isSentenceMark(s[i]);

  Utf16Buffer out(n + marks);
  out.reserveMore(n + marks);
  // Carriage returns, inserted and original alike, are counted and written when their run ends:
  // a run of three or more keeps one when its length is odd, two when even.
  qsizetype pending = 0;
  auto flush = [&pending](char16_t*& d) {
    const qsizetype kept = pending < 3 ? pending : 2 - pending % 2;
    for (qsizetype k = 0; k < kept; ++k) *d++ = u'\r';
    pending = 0;
  };
  auto clean = [&pending](simd::Units v, qsizetype) {
    return pending == 0 && simd::none(simd::either(sentenceMarks(v), simd::equal(v, u'\r')));
  };
  auto unit = [&](qsizetype k, char16_t*& d) {
    const char16_t c = s[k];
    if (c == u'\r') {
      ++pending;
      return k + 1;
    }
    if (pending) flush(d);
    *d++ = c;
    if (isSentenceMark(c)) pending = 1;
    return k + 1;
  };
  char16_t* d = simd::scanBlocks(s, 0, n, out.cursor(), clean, unit);
  flush(d);
  out.setCursor(d);
  return out.take();
}

}  // namespace TextTransform
