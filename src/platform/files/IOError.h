// The error every failing file operation of the platform layer throws.
#pragma once
#include <QString>
#include <stdexcept>

namespace tl {

class IOError : public std::runtime_error {
 public:
  explicit IOError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// "what: path: reason", reason taken from errno when none is given.
IOError ioErrorFromErrno(const QString& what, const QString& path, int errnum);

}  // namespace tl
