/*
 * Builds IOError values from errno: the system text "No such file or directory" becomes the reason
 * "no such file or directory".
 */
#include "platform/files/IOError.h"

#include <cstring>

namespace tl {

QString asReason(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toLower();
  return text;
}

IOError ioErrorFromErrno(const QString& what, const QString& path, int errnum) {
  const QString text = QString::fromLocal8Bit(std::strerror(errnum));
  // The message reads "what path: text", with the system text unchanged.
  return IOError(QStringLiteral("%1 %2: %3").arg(what, path, text), asReason(text));
}

}  // namespace tl
