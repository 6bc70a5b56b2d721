/*
 * Holds the helpers the text tests share: describe renders texts and bytes readably, RandomText
 * draws seeded inputs from a fixed alphabet, and the literal namespace re-runs each command as
 * whole-text replace-all or field passes. Differential tests give one RandomText output to a
 * production transform and to its literal twin, then compare the results.
 */
#include "TextTestSupport.h"

#include <QStringList>
#include <cstdio>
#include <vector>

#include "platform/strings/Case.h"
#include "platform/strings/Strings.h"
#include "platform/strings/Trim.h"
#include "text/InternationalCharacters.h"
#include "text/LibraryModule.h"

std::string describe(const QString& text) {
  std::string out = "[";
  for (char32_t c : text.toUcs4()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, c >= 32 && c < 127 ? "%c" : "<%X>", unsigned(c));
    out += buf;
  }
  return out + "]";
}

std::string describe(const QByteArray& bytes) {
  std::string out = "[";
  for (unsigned char c : bytes) {
    char buf[8];
    std::snprintf(buf, sizeof buf, c >= 32 && c < 127 ? "%c" : "<%02X>", c);
    out += buf;
  }
  return out + "]";
}

namespace {

QString chr(char32_t code) { return QString::fromUcs4(&code, 1); }

// Built once and shared, with uniform picks over its entries; the ranges add every third letter
// from a to y, every fourth from A to Y, and spaced samples of Latin-1 and Latin Extended-A.
const std::vector<char32_t>& alphabet() {
  static const std::vector<char32_t> chars = [] {
    std::vector<char32_t> v;
    for (char32_t c : U" \r\n\t.?!:;,\"'\\%$<>(){}[]|`#&*~^=+-/@_") v.push_back(c);
    for (char32_t c = U'a'; c <= U'z'; c += 3) v.push_back(c);
    for (char32_t c = U'A'; c <= U'Z'; c += 4) v.push_back(c);
    for (char32_t c : U"0179") v.push_back(c);
    for (char32_t c : {0, 1, 8, 11, 12, 27, 31, 127, 128, 133, 159, 160, 170, 181, 215, 223, 233, 247, 255})
      v.push_back(c);
    for (char32_t c = 0xC0; c <= 0xFF; c += 5) v.push_back(c);
    for (char32_t c = 0x100; c <= 0x17F; c += 3) v.push_back(c);
    // Letters around the table's edges, case partners of Latin-1 letters, a combining accent,
    // title-case digraphs, the euro sign, Greek, and characters above U+FFFF.
    for (char32_t c :
         {0x0149, 0x0178, 0x017F, 0x0191, 0x0192, 0x01C4, 0x01C5,  0x01C6,  0x01FC,  0x0218, 0x0219, 0x021A,
          0x021B, 0x0130, 0x0131, 0x039C, 0x03BC, 0x03A3, 0x03C2,  0x0301,  0x1E9E,  0x212B, 0x212A, 0x2019,
          0x20AC, 0x00A0, 0x2003, 0x24B6, 0x24D0, 0xFB01, 0x1D400, 0x1F600, 0x10428, 0x10400})
      v.push_back(c);
    return v;
  }();
  return chars;
}

}  // namespace

char32_t RandomText::character() {
  const auto& chars = alphabet();
  return chars[below(int(chars.size()))];
}

QString RandomText::text(int maxPieces) {
  QString out;
  const int pieces = below(maxPieces + 1);
  for (int p = 0; p < pieces; ++p) {
    // Most pieces are plain words, spaces and line breaks, as in prose, so that long stretches
    // need no change at all and the characters the commands look for stand between them.
    const int kind = below(10);
    if (kind < 4) {
      const int length = 1 + below(14);
      for (int k = 0; k < length; ++k) out += QChar(char16_t((below(5) == 0 ? u'A' : u'a') + below(26)));
      continue;
    }
    if (kind < 6) {
      out += QChar(u' ');
      continue;
    }
    if (kind < 7) {
      static const char16_t kBreaks[] = u"\r\n";
      // below(2) never reaches the array's terminating zero, so a run is 1 to 4 CRs or 1 to 4 LFs;
      // CR LF pairs come only from neighbouring pieces.
      out += QString(1 + below(4), QChar(kBreaks[below(2)]));
      continue;
    }
    const QString c = chr(character());
    const int run = below(4) == 0 ? 1 + below(8) : 1;
    for (int k = 0; k < run; ++k) out += c;
  }
  return out;
}

QByteArray RandomText::bytes(int maxPieces) {
  static const char kStray[] = "\xC3\xC4\xC5\xC6\xC7\xC8\x80\xA9\xBF\xC2\xE2\x82\xF0\xFF";
  QByteArray out;
  const int pieces = below(maxPieces + 1);
  for (int p = 0; p < pieces; ++p) {
    if (below(3) == 0) {
      // sizeof counts the terminating zero, which the minus one keeps out of the draw.
      out += kStray[below(int(sizeof kStray) - 1)];
    } else {
      out += chr(character()).toUtf8();
    }
  }
  return out;
}

namespace literal {
namespace {

const QString CR = LibraryModule::CR();
const QString LF = LibraryModule::LF();

// Repeats the pass while inStr still finds the needle; each replacement passed here is shorter
// than its needle.
void replaceUntilNoneRemain(QString& text, const QString& needle, const QString& replacement) {
  while (tl::inStr(text, needle) > 0) text = tl::ReplaceAll(text, needle, replacement);
}

QString hex(char32_t n) { return QString::number(n, 16).toUpper(); }

// Len, Left and Right count characters (code points).
int len(const QString& s) { return int(s.toUcs4().size()); }
// Counts code points, so left("\U00010428x", 1) returns the whole surrogate pair, and n past the
// end returns the whole text.
QString left(const QString& s, int n) {
  const auto cps = s.toUcs4();
  return n <= 0 ? QString()
                : QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()),
                                    std::min<qsizetype>(n, cps.size()));
}
QString right(const QString& s, int n) {
  const auto cps = s.toUcs4();
  if (n <= 0) return QString();
  const qsizetype k = std::min<qsizetype>(n, cps.size());
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()) + cps.size() - k, k);
}

}  // namespace

// Spaces collapse to one, and runs of three or more CRs, or LFs, to two, then the ends are
// trimmed; CRs and LFs are handled apart, so "\r\n\r\n\r\n" is not shortened here.
QString removeExcessWhiteSpace(QString text) {
  replaceUntilNoneRemain(text, "  ", " ");
  replaceUntilNoneRemain(text, CR + CR + CR, CR + CR);
  replaceUntilNoneRemain(text, LF + LF + LF, LF + LF);
  return tl::Trim(text);
}

QString removeAllWhiteSpace(QString text) {
  text = tl::ReplaceAll(text, " ", "");
  replaceUntilNoneRemain(text, CR + CR, CR);
  replaceUntilNoneRemain(text, LF + LF, LF);
  return text;
}

QString removeLineBreaks(QString text) {
  text = tl::ReplaceAll(text, CR, "");
  return tl::ReplaceAll(text, LF, "");
}

// In the commands sample the "." gains a CR, and the separate "\r\r\r" shrinks to one CR.
QString addLineBreaks(QString text) {
  text = tl::ReplaceAll(text, ".", "." + CR);
  text = tl::ReplaceAll(text, "?", "?" + CR);
  text = tl::ReplaceAll(text, "!", "!" + CR);
  replaceUntilNoneRemain(text, CR + CR + CR, CR);
  return text;
}

// Titlecases the first code point, then makes one pass per separator in the order ., ?, :, CR, LF,
// each splitting the previous pass's result. A later field's leading spaces and tabs become as
// many spaces, and its first remaining code point is titlecased, so ".\tx" becomes ". X"; ! is not
// a separator.
QString capitalizeSentences(const QString& source) {
  QString working = tl::Titlecase(left(source, 1)) + right(source, len(source) - 1);
  QString input = working;
  for (const QString& separator : {QString("."), QString("?"), QString(":"), CR, LF}) {
    const int n = tl::CountFields(input, separator);
    if (n > 1) {
      working = tl::NthField(input, separator, 1);
      for (int i = 2; i <= n; ++i) {
        const QString f = tl::NthField(input, separator, i);
        const QString g = tl::LTrim(f);
        const QString pad(len(f) - len(g), u' ');
        working += separator + pad + tl::Titlecase(left(g, 1)) + right(g, len(g) - 1);
      }
    }
    input = working;
  }
  return working;
}

// Code points below 123 other than % and space stay; the rest become % plus unpadded hex, so é
// gives %E9 and U+0178 gives %178. Backslash, quote and controls 0 to 31 get through the first
// loop and are encoded by the later passes, with a zero added under 16, so tab gives %09.
QString urlEncode(const QString& text) {
  QString result;
  for (char32_t n : text.toUcs4()) result += n < 123 && n != 37 && n != 32 ? chr(n) : "%" + hex(n);
  result = tl::ReplaceAll(result, "\\", "%" + hex(92));
  result = tl::ReplaceAll(result, "\"", "%" + hex(34));
  for (char32_t n = 0; n <= 15; ++n) result = tl::ReplaceAll(result, chr(n), "%0" + hex(n));
  for (char32_t n = 16; n <= 31; ++n) result = tl::ReplaceAll(result, chr(n), "%" + hex(n));
  return result;
}

QString urlEncodeAll(const QString& text) {
  QString result;
  for (char32_t n : text.toUcs4()) result += (n < 16 ? "%0" : "%") + hex(n);
  return result;
}

// Backslashes are doubled first so that the backslashes added by the later passes are not doubled
// again.
QString escapeUnixMetaCharacter(QString text) {
  const QString bs = "\\";
  text = tl::ReplaceAll(text, bs, bs + bs);
  for (const char* c : {"\"", "'", "$", " ", "<", ">", "(", ")", "{", "}", "[", "]", ";", "|", "?", "`", "#", "&"})
    text = tl::ReplaceAll(text, c, bs + c);
  text = tl::ReplaceAll(text, LF, bs + "n");
  text = tl::ReplaceAll(text, CR, bs + "r");
  return tl::ReplaceAll(text, "\t", bs + "t");
}

// Removes, by exact byte match, the UTF-8 forms of controls other than LF and CR and of U+0080 to
// U+00FF; DEL and everything from U+0100 up stay.
QByteArray asciiPrintablesOnlyBytes(QByteArray utf8) {
  for (char32_t n = 0; n <= 31; ++n) {
    if (n != 10 && n != 13) utf8 = tl::ReplaceAllB(utf8, chr(n).toUtf8(), "");
  }
  for (char32_t n = 128; n <= 255; ++n) utf8 = tl::ReplaceAllB(utf8, chr(n).toUtf8(), "");
  return utf8;
}

// Uses the text replace-all, which the tests expect to take case partners too, such as U+0178
// along with U+00FF.
QString asciiPrintablesOnlyCaseBlind(QString text) {
  for (char32_t n = 0; n <= 31; ++n) {
    if (n != 10 && n != 13) text = tl::ReplaceAll(text, chr(n), "");
  }
  for (char32_t n = 128; n <= 255; ++n) text = tl::ReplaceAll(text, chr(n), "");
  return text;
}

QByteArray removeInternationalCharacters(QByteArray utf8) {
  for (const auto& row : TextTransform::internationalCharacterTable)
    utf8 = tl::ReplaceAllB(utf8, chr(row.letter).toUtf8(), row.replacement);
  return utf8;
}

}  // namespace literal
