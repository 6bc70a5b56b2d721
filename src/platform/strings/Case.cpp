#include "platform/strings/Case.h"

#include <QChar>
#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#include "platform/strings/Utf16Buffer.h"
#include "platform/strings/Utf16Simd.h"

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

inline simd::Units asciiUpper(simd::Units v) {
  return simd::minus(v, simd::both(simd::inRange(v, u'a', u'z'), simd::splat(0x20)));
}
inline simd::Units asciiLower(simd::Units v) {
  return simd::plus(v, simd::both(simd::inRange(v, u'A', u'Z'), simd::splat(0x20)));
}

QString mapPair(const char16_t* pair, bool upper) {
  const QString units = QString::fromRawData(reinterpret_cast<const QChar*>(pair), 2);
  return upper ? units.toUpper() : units.toLower();
}

template <bool Upper>
QString convertCase(const QString& text) {
  const char16_t* s = unitsOf(text);
  const qsizetype n = text.size();
  // Some mappings give more than one unit ("SS" for the sharp s). A little room beyond the
  // input's length, never touched when unused, saves a counting pass; texts full of such
  // characters grow the buffer.
  Utf16Buffer out(n + n / 16 + 16);
  out.reserveMore(n);
  char16_t* d = out.cursor();
  const CaseTable* table = nullptr;
  auto writeLonger = [&](const QString& mapped, qsizetype next) {
    out.setCursor(d);
    out.reserveMore(mapped.size() + (n - next));
    out.pushUnits(unitsOf(mapped), mapped.size());
    d = out.cursor();
  };
  qsizetype i = 0;
  while (i < n) {
    if (i + simd::kLanes <= n) {
      // Convert the ASCII lanes together, then patch the others in place while their mapping
      // is one unit; from the first lane that is not, go on one unit at a time.
      const simd::Units v = simd::load(s + i);
      simd::store(d, Upper ? asciiUpper(v) : asciiLower(v));
      unsigned outside = simd::bits(simd::inRange(v, 0x80, 0xFFFF)) & 0x5555;
      int stuck = simd::kLanes;
      if (outside != 0 && !table) table = Upper ? &upperTable() : &lowerTable();
      while (outside != 0) {
        const int k = std::countr_zero(outside) / 2;
        const char16_t c = s[i + k];
        const char16_t m = isHighSurrogate(c) || isLowSurrogate(c) ? 0 : table->single[c];
        if (m == 0) {
          stuck = k;
          break;
        }
        d[k] = m;
        outside &= outside - 1;
      }
      d += stuck;
      i += stuck;
      if (stuck == simd::kLanes) continue;
    }
    const char16_t c = s[i];
    if (c < 0x80) {
      *d++ = asciiCase<Upper>(c);
      ++i;
      continue;
    }
    if (!table) table = Upper ? &upperTable() : &lowerTable();
    if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(s[i + 1])) {
      writeLonger(mapPair(s + i, Upper), i + 2);
      i += 2;
    } else if (const char16_t m = table->single[c]) {
      *d++ = m;
      ++i;
    } else {
      writeLonger(table->longer.value(c), i + 1);
      ++i;
    }
  }
  out.setCursor(d);
  return out.take();
}

constexpr bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// Letters, numbers, and the other characters that have a case (circled letters, for one).
bool isWordLetter(char32_t c) {
  return QChar::isLetterOrNumber(c) || QChar::toLower(c) != c || QChar::toUpper(c) != c || QChar::toTitleCase(c) != c;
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
  out.reserveMore(n);
  bool inWord = false;  // the character before continues a word
  qsizetype i = 0;
  while (i < n) {
    if (i > 0 && i + simd::kLanes <= n) {
      const simd::Units v = simd::load(s + i);
      if (simd::none(simd::inRange(v, 0x80, 0xFFFF))) {
        // Pure ASCII: the characters before each lane tell where words start.
        const simd::Units before = simd::load(s + i - 1);
        auto alnum = [](simd::Units u) {
          return simd::either(simd::inRange(simd::either(u, simd::splat(0x20)), u'a', u'z'),
                              simd::inRange(u, u'0', u'9'));
        };
        simd::Units continues = simd::either(alnum(before), simd::equal(before, u'\''));
        if (inWord != (simd::bits(continues) & 1)) continues = simd::firstLane(continues, inWord ? 0xFFFF : 0);
        const simd::Units starts = simd::andNot(alnum(v), continues);
        const simd::Units lowered = asciiLower(v);
        const simd::Units raised =
            simd::minus(lowered, simd::both(simd::both(starts, simd::inRange(lowered, u'a', u'z')), simd::splat(0x20)));
        simd::store(out.cursor(), raised);
        out.setCursor(out.cursor() + simd::kLanes);
        const char16_t last = s[i + simd::kLanes - 1];
        inWord = char16_t((last | 0x20) - u'a') < 26 || char16_t(last - u'0') < 10 || last == u'\'';
        i += simd::kLanes;
        continue;
      }
    }
    const char16_t c = s[i];
    if (c < 0x80) {
      const bool alnum = char16_t((c | 0x20) - u'a') < 26 || char16_t(c - u'0') < 10;
      out.push(alnum && !inWord ? asciiCase<true>(c) : asciiCase<false>(c));
      inWord = alnum || c == u'\'';
      ++i;
      continue;
    }
    int units = 1;
    const char32_t cp = codePointAt(s, i, n, &units);
    const bool starts = !inWord && isWordLetter(cp);
    const char32_t mapped = starts ? QChar::toTitleCase(cp) : QChar::toLower(cp);
    // Simple mappings stay in their plane; the test suite checks every code point.
    out.pushCodePoint((mapped < 0x10000) == (cp < 0x10000) ? mapped : cp);
    inWord = continuesWord(cp);
    i += units;
  }
  return out.take();
}

}  // namespace tl
