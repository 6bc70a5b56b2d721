/*
 * Replaces accented Latin letters with plain ASCII letters, both in raw UTF-8 bytes and in UTF-16
 * text. Both forms look each code up in one array indexed from U+00C0, which is built from the row
 * table on first use. Both forms copy runs that hold no candidate untouched, in blocks. The UTF-8
 * form decodes only two-byte sequences itself and passes every other byte through. The UTF-16 form
 * counts two-letter replacements first, so its buffer is sized exactly.
 */
#include "text/InternationalCharacters.h"

#include "platform/strings/Utf16Buffer.h"
#include "platform/strings/Utf16Simd.h"

#include <cstring>


namespace TextTransform {

// Order matters only when the lookup is built: a letter listed twice would keep its last row.
const std::array<InternationalRow, 190> internationalCharacterTable = {{
    {0x00C0, "A"}, {0x00C1, "A"}, {0x00C2, "A"}, {0x00C3, "A"}, {0x00C4, "A"}, {0x00C5, "A"},
    {0x0100, "A"}, {0x0104, "A"}, {0x0102, "A"}, {0x00C6, "AE"}, {0x00C7, "C"}, {0x0106, "C"},
    {0x010C, "C"}, {0x0108, "C"}, {0x010A, "C"}, {0x010E, "D"}, {0x0110, "D"}, {0x00C8, "E"},
    {0x00C9, "E"}, {0x00CA, "E"}, {0x00CB, "E"}, {0x0112, "E"}, {0x0118, "E"}, {0x011A, "E"},
    {0x0114, "E"}, {0x0116, "E"}, {0x011C, "G"}, {0x011E, "G"}, {0x0120, "G"}, {0x0122, "G"},
    {0x0124, "H"}, {0x0126, "H"}, {0x00CC, "I"}, {0x00CD, "I"}, {0x00CE, "I"}, {0x00CF, "I"},
    {0x012A, "I"}, {0x0128, "I"}, {0x012C, "I"}, {0x012E, "I"}, {0x0130, "I"}, {0x0132, "IJ"},
    {0x0134, "J"}, {0x0136, "K"}, {0x0141, "L"}, {0x013D, "L"}, {0x0139, "L"}, {0x013B, "L"},
    {0x013F, "L"}, {0x00D1, "N"}, {0x0143, "N"}, {0x0147, "N"}, {0x0145, "N"}, {0x014A, "NJ"},
    {0x00D2, "O"}, {0x00D3, "O"}, {0x00D4, "O"}, {0x00D5, "O"}, {0x00D6, "O"}, {0x00D8, "O"},
    {0x014C, "O"}, {0x0150, "O"}, {0x014E, "O"}, {0x0152, "OE"}, {0x0154, "R"}, {0x0158, "R"},
    {0x0156, "R"}, {0x015A, "S"}, {0x0160, "S"}, {0x015E, "S"}, {0x015C, "S"}, {0x0218, "S"},
    {0x0164, "T"}, {0x0162, "T"}, {0x0166, "T"}, {0x021A, "T"}, {0x00D9, "U"}, {0x00DA, "U"},
    {0x00DB, "U"}, {0x00DC, "U"}, {0x016A, "U"}, {0x016E, "U"}, {0x0170, "U"}, {0x016C, "U"},
    {0x0168, "U"}, {0x0172, "U"}, {0x0174, "W"}, {0x00DD, "Y"}, {0x0176, "Y"}, {0x0178, "Y"},
    {0x0179, "Z"}, {0x017D, "Z"}, {0x017B, "Z"}, {0x00E0, "a"}, {0x00E1, "a"}, {0x00E2, "a"},
    {0x00E3, "a"}, {0x00E4, "a"}, {0x00E5, "a"}, {0x0101, "a"}, {0x0105, "a"}, {0x0103, "a"},
    {0x00E6, "ae"}, {0x00E7, "c"}, {0x0107, "c"}, {0x010D, "c"}, {0x0109, "c"}, {0x010B, "c"},
    {0x010F, "d"}, {0x0111, "d"}, {0x00E8, "e"}, {0x00E9, "e"}, {0x00EA, "e"}, {0x00EB, "e"},
    {0x0113, "e"}, {0x0119, "e"}, {0x011B, "e"}, {0x0115, "e"}, {0x0117, "e"}, {0x0192, "f"},
    {0x011D, "g"}, {0x011F, "g"}, {0x0121, "g"}, {0x0123, "g"}, {0x0125, "h"}, {0x0127, "h"},
    {0x00EC, "i"}, {0x00ED, "i"}, {0x00EE, "i"}, {0x00EF, "i"}, {0x012B, "i"}, {0x0129, "i"},
    {0x012D, "i"}, {0x012F, "i"}, {0x0131, "i"}, {0x0133, "ij"}, {0x0135, "j"}, {0x0137, "k"},
    {0x0138, "k"}, {0x0142, "l"}, {0x013E, "l"}, {0x013A, "l"}, {0x013C, "l"}, {0x0140, "l"},
    {0x00F1, "n"}, {0x0144, "n"}, {0x0148, "n"}, {0x0146, "n"}, {0x0149, "n"}, {0x014B, "n"},
    {0x00F2, "o"}, {0x00F3, "o"}, {0x00F4, "o"}, {0x00F5, "o"}, {0x00F6, "o"}, {0x00F8, "o"},
    {0x014D, "o"}, {0x0151, "o"}, {0x014F, "o"}, {0x0153, "oe"}, {0x0155, "r"}, {0x0159, "r"},
    {0x0157, "r"}, {0x015B, "s"}, {0x0161, "s"}, {0x015F, "s"}, {0x015D, "s"}, {0x0219, "s"},
    {0x0165, "t"}, {0x0163, "t"}, {0x0167, "t"}, {0x021B, "t"}, {0x00F9, "u"}, {0x00FA, "u"},
    {0x00FB, "u"}, {0x00FC, "u"}, {0x016B, "u"}, {0x016F, "u"}, {0x0171, "u"}, {0x016D, "u"},
    {0x0169, "u"}, {0x0173, "u"}, {0x0175, "w"}, {0x00FD, "y"}, {0x00FF, "y"}, {0x0177, "y"},
    {0x017E, "z"}, {0x017C, "z"}, {0x017A, "z"}, {0x00DF, "b"},
}};

namespace {

constexpr char16_t kFirst = 0x00C0;
constexpr char16_t kLast = 0x021B;

// Replacement by code, indexed from U+00C0; nullptr where the table has no row.
struct Lookup {
  // 348 slots, U+00C0 to U+021B. Codes in that span with no row stay nullptr, which find reports
  // as no replacement, as it does for codes outside the span.
  std::array<const char*, kLast - kFirst + 1> byCode{};
  Lookup() {
    for (const InternationalRow& row : internationalCharacterTable) byCode[row.letter - kFirst] = row.replacement;
  }
  const char* find(char32_t code) const {
    return code >= kFirst && code <= kLast ? byCode[code - kFirst] : nullptr;
  }
};

// A function-local static, so the lookup is built on the first call and shared by both forms
// afterwards.
const Lookup& lookup() {
  static const Lookup table;
  return table;
}

}  // namespace

QByteArray removeInternationalCharacters(const QByteArray& utf8) {
  const Lookup& table = lookup();
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.constData());
  const qsizetype n = utf8.size();
  // Every replacement is at most as long as its letter's two bytes.
  QByteArray out(n, Qt::Uninitialized);
  tl::adviseLargeBuffer(out.data(), std::size_t(n));
  auto* d = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* const start = d;
  qsizetype i = 0;
  while (i < n) {
    // Sixteen ASCII bytes hold no lead byte of a table letter, so the block is copied unchanged.
    // The length test keeps the read inside the input.
    if (i + 16 <= n && tl::simd::allAsciiBytes(s + i)) {
      std::memcpy(d, s + i, 16);
      d += 16;
      i += 16;
      continue;
    }
    const unsigned char lead = s[i];
    // Leads 0xC3 to 0xC8 followed by a continuation byte decode to U+00C0 to U+023F, which covers
    // the table. For example, C3 A9 gives (3 << 6) | 0x29 = U+00E9, replaced by "e". A lead with
    // no continuation byte after it falls through and is copied as a single byte.
    if (lead >= 0xC3 && lead <= 0xC8 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      const char32_t code = (char32_t(lead & 0x1F) << 6) | (s[i + 1] & 0x3F);
      if (const char* replacement = table.find(code)) {
        *d++ = static_cast<unsigned char>(replacement[0]);
        if (replacement[1] != 0) *d++ = static_cast<unsigned char>(replacement[1]);
        i += 2;
        continue;
      }
    }
    *d++ = lead;
    ++i;
  }
  // Each one-letter replacement shrinks the output by one byte; the unused tail is cut off here.
  out.truncate(d - start);
  return out;
}

QString removeInternationalCharacters(const QString& text) {
  namespace simd = tl::simd;
  const Lookup& table = lookup();
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  auto clean = [](simd::Units v, qsizetype) { return simd::none(simd::inRange(v, kFirst, kLast)); };

  // Lookups go by single UTF-16 unit. Every table letter is in the Basic Multilingual Plane, and
  // surrogates lie outside U+00C0 to U+021B, so surrogate pairs pass unchanged.
  qsizetype longer = 0;  // two-letter replacements
  auto countLonger = [&](qsizetype from, qsizetype to) {
    for (qsizetype k = from; k < to; ++k) {
      if (const char* replacement = table.find(s[k])) longer += replacement[1] != 0;
    }
  };
  qsizetype i = 0;
  // Only blocks holding a unit in the table's span are inspected. Each two-letter replacement adds
  // one unit to the output length.
  for (; i + simd::kLanes <= n; i += simd::kLanes) {
    if (!clean(simd::load(s + i), i)) countLonger(i, i + simd::kLanes);
  }
  countLonger(i, n);

  // Example: "Æx" has n = 2 and one two-letter row, so the buffer holds 3 units and receives
  // "AEx".
  tl::Utf16Buffer out(n + longer);
  out.reserveMore(n + longer);
  auto replace = [&](qsizetype i, char16_t*& d) {
    const char16_t c = s[i];
    const char* replacement = table.find(c);
    if (!replacement) {
      *d++ = c;
    } else {
      *d++ = char16_t(replacement[0]);
      if (replacement[1] != 0) *d++ = char16_t(replacement[1]);
    }
    return i + 1;
  };
  out.setCursor(simd::scanBlocks(s, 0, n, out.cursor(), clean, replace));
  return out.take();
}

}  // namespace TextTransform
