#include "text/WhiteSpace.h"

#include "platform/strings/Trim.h"
#include "platform/strings/Utf16Buffer.h"

namespace TextTransform {
namespace {

using tl::Utf16Buffer;

constexpr bool isLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
constexpr bool isSentenceMark(char16_t c) { return c == u'.' || c == u'?' || c == u'!'; }

}  // namespace

QString removeExcessWhiteSpace(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && tl::isTrimBlank(s[begin])) ++begin;
  while (end > begin && tl::isTrimBlank(s[end - 1])) --end;
  // Collapsing keeps the first and last characters of the trimmed middle, so trimming first
  // gives the same text as trimming last.
  Utf16Buffer out(end - begin);
  out.reserveMore(end - begin);
  char16_t* d = out.cursor();
  char16_t previous = 0;
  int run = 0;  // length of the current run of one line-break character
  for (qsizetype i = begin; i < end; ++i) {
    const char16_t c = s[i];
    if (c == previous) {
      if (c == u' ') continue;
      if (isLineBreak(c) && ++run > 2) continue;
    } else {
      run = 1;
    }
    *d++ = c;
    previous = c;
  }
  out.setCursor(d);
  return out.take();
}

QString removeAllWhiteSpace(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  Utf16Buffer out(n);
  out.reserveMore(n);
  char16_t* d = out.cursor();
  char16_t last = 0;  // last character kept
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c == u' ' || (c == last && isLineBreak(c))) continue;
    *d++ = c;
    last = c;
  }
  out.setCursor(d);
  return out.take();
}

QString removeLineBreaks(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  Utf16Buffer out(n);
  out.reserveMore(n);
  char16_t* d = out.cursor();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    *d = c;
    d += !isLineBreak(c);
  }
  out.setCursor(d);
  return out.take();
}

QString addLineBreaks(const QString& text) {
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  qsizetype marks = 0;
  for (qsizetype i = 0; i < n; ++i) marks += isSentenceMark(s[i]);
  Utf16Buffer out(n + marks);
  out.reserveMore(n + marks);
  char16_t* d = out.cursor();
  // Carriage returns, inserted and original alike, are counted and written when their run ends.
  qsizetype pending = 0;
  auto flush = [&] {
    const qsizetype kept = pending < 3 ? pending : 2 - pending % 2;
    for (qsizetype k = 0; k < kept; ++k) *d++ = u'\r';
    pending = 0;
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c == u'\r') {
      ++pending;
      continue;
    }
    if (pending) flush();
    *d++ = c;
    if (isSentenceMark(c)) pending = 1;
  }
  flush();
  out.setCursor(d);
  return out.take();
}

}  // namespace TextTransform
