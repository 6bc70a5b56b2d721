// The mixed sample text of the text benchmarks: ASCII words, runs of spaces, carriage returns
// and line feeds, sentence marks and about 2% accented letters, as UTF-8, the same for a seed.
#pragma once
#include <QByteArray>

#include <cstdint>
#include <random>

inline QByteArray mixedSampleText(qsizetype bytes, uint32_t seed = 2024) {
  static const char* const kAccented[] = {"\xC3\xA9", "\xC3\xA8", "\xC3\xA0", "\xC3\xBC", "\xC3\xB6", "\xC3\xA4",
                                          "\xC3\xA7", "\xC3\xB1", "\xC3\x89", "\xC3\x9F", "\xC3\xB8", "\xC3\xA5",
                                          "\xC5\x93", "\xC4\x8D", "\xC5\xA1", "\xC5\x82", "\xC8\x99", "\xC4\x9F"};
  static const char* const kBreaks[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\n\n", "\r\r\r\r"};
  static const char* const kMarks[] = {". ", "? ", "! ", ", ", ": ", "; "};
  std::mt19937 rng(seed);
  auto below = [&rng](uint32_t n) { return uint32_t(rng() % n); };
  QByteArray out;
  out.reserve(bytes + 64);
  qsizetype characters = 0;
  qsizetype accented = 0;
  while (out.size() < bytes) {
    const uint32_t length = 2 + below(8);
    for (uint32_t k = 0; k < length; ++k) {
      // Keep the accented letters at about 2% of all characters.
      if (accented * 50 < characters && below(8) == 0) {
        out += kAccented[below(std::size(kAccented))];
        ++accented;
      } else {
        out += char((k == 0 && below(6) == 0 ? 'A' : 'a') + below(26));
      }
      ++characters;
    }
    const uint32_t pick = below(100);
    if (pick < 70) {
      out += ' ';
      ++characters;
    } else if (pick < 80) {
      const uint32_t run = 2 + below(5);
      out.append(qsizetype(run), ' ');
      characters += run;
    } else if (pick < 90) {
      const char* mark = kMarks[below(std::size(kMarks))];
      out += mark;
      characters += 2;
    } else {
      const char* lineBreak = kBreaks[below(std::size(kBreaks))];
      out += lineBreak;
      characters += qsizetype(qstrlen(lineBreak));
    }
  }
  // Cut at a character boundary.
  qsizetype end = bytes;
  while (end > 0 && (uchar(out[end]) & 0xC0) == 0x80) --end;
  out.truncate(end);
  return out;
}
