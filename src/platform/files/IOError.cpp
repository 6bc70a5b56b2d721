#include "platform/files/IOError.h"

#include <cstring>

namespace tl {

IOError ioErrorFromErrno(const QString& what, const QString& path, int errnum) {
  return IOError(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errnum))));
}

}  // namespace tl
