/*
 * Converts codes to and from four on-disk bytes: "ab" becomes a, b, 0, 0 and reads back as "ab",
 * while "PDF " keeps its space.
 */
#include "platform/files/FourCharCode.h"

namespace tl {

QByteArray fourCharBytes(const QString& code) {
  QByteArray out = code.left(4).toLatin1();
  out.append(4 - out.size(), '\0');
  return out;
}

QString fourCharText(const char* bytes) {
  int n = 4;
  while (n > 0 && bytes[n - 1] == '\0') --n;
  return QString::fromLatin1(bytes, n);
}

}  // namespace tl
