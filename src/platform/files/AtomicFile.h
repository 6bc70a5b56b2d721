// Writing a whole file safely: the bytes go to a hidden temporary file in the target's folder,
// which replaces the target by a rename only when everything is written and flushed. A crash
// leaves the old file as it was. The target keeps its permissions; a new file gets 0666 less the
// umask. A symbolic link as target is followed, so the file it points to is replaced and the link
// stays.
#pragma once
#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace tl {

// The file a path names: the path itself, or for a symbolic link (a chain of them) the file the
// link points to, also when that file does not exist yet.
QString followLinks(const QString& path);

class AtomicFile {
 public:
  explicit AtomicFile(const QString& targetPath);  // creates the temporary file; throws IOError
  ~AtomicFile();                                   // discards the temporary file unless committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(const QByteArray& bytes);  // throws IOError; a failed write discards the file
  // Flushes and renames over the target; throws IOError. beforeRename runs with the target's path
  // once the data is safely written, just before the rename (the sidecar goes there first, so a
  // visible file always has its type); when it throws, nothing is renamed.
  using BeforeRename = std::function<void(const QString& target)>;
  void commit(const BeforeRename& beforeRename = {});
  void discard();
  bool isOpen() const { return fd_ >= 0; }
  bool failed() const { return failed_; }  // a write failed: nothing will be committed
  qint64 size() const { return size_; }
  const QString& targetPath() const { return target_; }

 private:
  QString target_;
  QString temp_;
  int fd_ = -1;
  qint64 size_ = 0;
  bool failed_ = false;
};

// For the destructor of a stream writing through `out`: runs `close` (which commits), unless an
// exception is on its way, when the old file stays as it was. A failed close cannot be reported
// from a destructor; it too leaves the old file in place.
template <typename Close>
void closeFromDestructor(std::unique_ptr<AtomicFile>& out, Close close) {
  if (std::uncaught_exceptions() > 0) {
    out.reset();
    return;
  }
  try {
    close();
  } catch (const std::exception&) {
  }
}

// Replaces the file at path with bytes through an AtomicFile; throws IOError.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace tl
