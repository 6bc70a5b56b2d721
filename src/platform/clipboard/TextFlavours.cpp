#include "platform/clipboard/TextFlavours.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace tl::cliptext {

QByteArray latin1ToUtf8(const QByteArray& latin1) { return QString::fromLatin1(latin1).toUtf8(); }

QByteArray utf8ToLatin1(const QByteArray& utf8) {
  const QString text = QString::fromUtf8(utf8);
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    out.append(c < 0x100 ? char(c) : '?');
  }
  return out;
}

namespace {

// UTF-16 bytes: the machine's order unless a byte-order mark (then skipped) says otherwise.
struct Utf16Bytes {
  explicit Utf16Bytes(const QByteArray& data)
      : bytes(reinterpret_cast<const uchar*>(data.constData())), units(data.size() / 2) {
    if (units == 0) return;
    const char16_t first = rawAt(0);
    if (first == 0xFEFF || first == 0xFFFE) {
      skip = 1;
      swap = first == 0xFFFE;
    }
  }
  char16_t rawAt(qsizetype i) const {
    char16_t c;
    std::memcpy(&c, bytes + 2 * i, 2);
    return c;
  }
  char16_t at(qsizetype i) const { return swap ? qbswap(rawAt(i)) : rawAt(i); }

  const uchar* bytes;
  qsizetype units;
  qsizetype skip = 0;
  bool swap = false;
};

}  // namespace

QString utf16ToString(const QByteArray& utf16) {
  const Utf16Bytes in(utf16);
  if (in.units == 0) return {};
  QString out(in.units - in.skip, Qt::Uninitialized);
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = in.skip; i < in.units; ++i) *dst++ = in.at(i);
  return out;
}

bool utf16MatchesUtf8(const QByteArray& utf16, const QByteArray& utf8) {
  const Utf16Bytes in(utf16);
  constexpr qsizetype kPiece = 8192;  // UTF-16 units per comparison
  QString piece;
  qsizetype matched = 0;  // UTF-8 bytes matched so far
  for (qsizetype i = in.skip; i < in.units;) {
    const qsizetype n = std::min(kPiece, in.units - i);
    piece.resize(n);
    char16_t* dst = reinterpret_cast<char16_t*>(piece.data());
    qsizetype taken = 0;
    while (taken < n) {
      const qsizetype at = i + taken;
      const char16_t c = in.at(at);
      if (QChar::isLowSurrogate(c)) return false;  // without its high half
      if (!QChar::isHighSurrogate(c)) {
        dst[taken++] = c;
        continue;
      }
      if (at + 1 >= in.units || !QChar::isLowSurrogate(in.at(at + 1))) return false;
      if (taken + 1 == n) break;  // no room left for the pair: it starts the next piece
      dst[taken++] = c;
      dst[taken++] = in.at(at + 1);
    }
    piece.truncate(taken);
    const QByteArray encoded = piece.toUtf8();
    if (encoded.size() > utf8.size() - matched ||
        std::memcmp(encoded.constData(), utf8.constData() + matched, size_t(encoded.size())) != 0)
      return false;
    matched += encoded.size();
    i += taken;
  }
  return matched == utf8.size();
}

}  // namespace tl::cliptext
