#include "platform/strings/MacRoman.h"

#include <QStringDecoder>
#include <iconv.h>

namespace tl {

namespace {

bool validUtf8(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8(bytes);  // the decoder works when its result is taken
  return !utf8.hasError();
}

// Every Mac OS Roman byte has a character, so the conversion fails only without the table.
QByteArray macRomanToUtf8(const QByteArray& bytes) {
  const iconv_t cd = iconv_open("UTF-8", "MACINTOSH");
  if (cd == iconv_t(-1)) return QString::fromLatin1(bytes).toUtf8();
  QByteArray out(bytes.size() * 3, Qt::Uninitialized);  // at most three UTF-8 bytes a character
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = size_t(bytes.size());
  char* to = out.data();
  size_t outLeft = size_t(out.size());
  const size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  if (done == size_t(-1)) return QString::fromLatin1(bytes).toUtf8();
  out.truncate(out.size() - qsizetype(outLeft));
  return out;
}

}  // namespace

QByteArray utf8FromMacText(const QByteArray& bytes) {
  if (validUtf8(bytes)) return bytes;
  return macRomanToUtf8(bytes);
}

}  // namespace tl
