#include "platform/strings/Case.h"

#include "platform/strings/Utf16Buffer.h"

#include <QChar>
#include <QHash>

#include <array>
#include <memory>

namespace tl {
namespace {

// Case mapping of every BMP unit, taken once from Qt's own full mapping: `single` holds the
// one-unit result, or 0 when the result is longer (then `longer` holds it).
struct CaseTable {
  std::array<char16_t, 0x10000> single{};
  QHash<char16_t, QString> longer;
};

std::unique_ptr<CaseTable> buildTable(bool upper) {
  auto table = std::make_unique<CaseTable>();
  for (char32_t c = 0; c < 0x10000; ++c) {
    const char16_t unit = char16_t(c);
    if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      table->single[c] = unit;
      continue;
    }
    const QString one(QChar{unit});
    const QString mapped = upper ? one.toUpper() : one.toLower();
    if (mapped.size() == 1 && mapped[0].unicode() != 0) {
      table->single[c] = mapped[0].unicode();
    } else {
      table->single[c] = 0;
      table->longer.insert(unit, mapped);
    }
  }
  return table;
}

const CaseTable& upperTable() {
  static const std::unique_ptr<CaseTable> table = buildTable(true);
  return *table;
}

const CaseTable& lowerTable() {
  static const std::unique_ptr<CaseTable> table = buildTable(false);
  return *table;
}

template <bool Upper>
constexpr char16_t asciiCase(char16_t c) {
  if constexpr (Upper) {
    return char16_t(c - (char16_t(c - u'a') < 26 ? 0x20 : 0));
  } else {
    return char16_t(c + (char16_t(c - u'A') < 26 ? 0x20 : 0));
  }
}

template <bool Upper>
QString convertCase(const QString& text) {
  const char16_t* s = unitsOf(text);
  const qsizetype n = text.size();
  Utf16Buffer out(n);
  out.reserveMore(n);
  const CaseTable* table = nullptr;
  qsizetype i = 0;
  while (i < n) {
    if (i + 16 <= n && allAscii16(s + i)) {
      char16_t* d = out.cursor();
      for (int k = 0; k < 16; ++k) d[k] = asciiCase<Upper>(s[i + k]);
      out.setCursor(d + 16);
      i += 16;
      continue;
    }
    const char16_t c = s[i];
    if (c < 0x80) {
      out.push(asciiCase<Upper>(c));
      ++i;
      continue;
    }
    if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(s[i + 1])) {
      const QString pair = QString::fromRawData(reinterpret_cast<const QChar*>(s + i), 2);
      const QString mapped = Upper ? pair.toUpper() : pair.toLower();
      out.reserveMore(mapped.size() + (n - i));
      out.pushUnits(unitsOf(mapped), mapped.size());
      i += 2;
      continue;
    }
    if (!table) table = Upper ? &upperTable() : &lowerTable();
    const char16_t m = table->single[c];
    if (m != 0) {
      out.push(m);
    } else {
      const QString& longer = table->longer[c];
      out.reserveMore(longer.size() + (n - i));
      out.pushUnits(unitsOf(longer), longer.size());
    }
    ++i;
  }
  return out.take();
}

constexpr bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// Letters, numbers, and the other characters that have a case (circled letters, for one).
bool isWordLetter(char32_t c) {
  return QChar::isLetterOrNumber(c) || QChar::toLower(c) != c || QChar::toUpper(c) != c ||
         QChar::toTitleCase(c) != c;
}

bool continuesWord(char32_t c) { return isWordLetter(c) || QChar::isMark(c) || isApostrophe(c); }

}  // namespace

QString Uppercase(const QString& text) { return convertCase<true>(text); }

QString Lowercase(const QString& text) { return convertCase<false>(text); }

char32_t titlecaseOf(char32_t c) {
  if (c < 0x80) return asciiCase<true>(char16_t(c));
  return QChar::toTitleCase(c);
}

QString Titlecase(const QString& text) {
  const char16_t* s = unitsOf(text);
  const qsizetype n = text.size();
  Utf16Buffer out(n);
  bool inWord = false;
  qsizetype i = 0;
  while (i < n) {
    const char16_t c = s[i];
    if (c < 0x80) {
      const bool alnum = char16_t((c | 0x20) - u'a') < 26 || char16_t(c - u'0') < 10;
      out.reserveMore(1);
      out.push(alnum && !inWord ? asciiCase<true>(c) : asciiCase<false>(c));
      inWord = alnum || c == u'\'';
      ++i;
      continue;
    }
    int units = 1;
    const char32_t cp = codePointAt(s, i, n, &units);
    const bool starts = !inWord && isWordLetter(cp);
    out.reserveMore(2);
    out.pushCodePoint(starts ? QChar::toTitleCase(cp) : QChar::toLower(cp));
    inWord = continuesWord(cp);
    i += units;
  }
  return out.take();
}

}  // namespace tl
