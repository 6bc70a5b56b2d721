#include "platform/clipboard/TextFlavours.h"

#include <QtEndian>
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

QString utf16ToString(const QByteArray& utf16) {
  const qsizetype units = utf16.size() / 2;
  if (units == 0) return {};
  const auto* bytes = reinterpret_cast<const uchar*>(utf16.constData());
  const char16_t native = 0xFEFF;
  char16_t first;
  std::memcpy(&first, bytes, 2);
  bool swap = false;
  qsizetype skip = 0;
  if (first == native) {
    skip = 1;
  } else if (first == 0xFFFE) {
    skip = 1;
    swap = true;
  }
  QString out(units - skip, Qt::Uninitialized);
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = skip; i < units; ++i) {
    char16_t c;
    std::memcpy(&c, bytes + 2 * i, 2);
    *dst++ = swap ? qbswap(c) : c;
  }
  return out;
}

}  // namespace tl::cliptext
