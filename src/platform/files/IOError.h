// The error every failing file operation of the platform layer throws.
#pragma once
#include <QString>
#include <stdexcept>

namespace tl {

class IOError : public std::runtime_error {
 public:
  // reason: why, as a clause for a message box, without the path ("no such file or directory").
  explicit IOError(const QString& message, const QString& reason = QString())
      : std::runtime_error(message.toStdString()), reason_(reason) {}

  // The reason given, else the whole message.
  QString reason() const { return reason_.isEmpty() ? QString::fromStdString(what()) : reason_; }

 private:
  QString reason_;
};

// A system's error text as a reason: its first letter in lower case.
QString asReason(QString text);

// "what: path: reason", reason taken from errno when none is given.
IOError ioErrorFromErrno(const QString& what, const QString& path, int errnum);

}  // namespace tl
