/*
 * Implements write-then-rename replacement: the constructor resolves links and creates an
 * exclusive temporary file beside the target, write appends to it, and commit flushes, closes,
 * runs the caller's hook and renames the file over the target. fd_ is set to -1 as soon as the
 * descriptor is closed, so discard, which the destructor calls, removes the temporary file only
 * while it is still open and never after a commit.
 */
#include "platform/files/AtomicFile.h"

#include "platform/files/IOError.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tl {

namespace {

// Syncs the folder so the rename itself survives a crash; failures are ignored because the data is
// already in place.
void syncFolder(const QString& folder) {
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

QString followLinks(const QString& path) {
  QString target = path;
  // As many links as the kernel follows; a loop is left to the write to report.
  for (int hops = 0; hops < 40; ++hops) {
    const QFileInfo info(target);
    if (!info.isSymLink()) break;
    target = info.symLinkTarget();
  }
  return target;
}

AtomicFile::AtomicFile(const QString& targetPath) : target_(followLinks(targetPath)) {
  const QFileInfo info(target_);
  if (info.isDir()) throw IOError(QStringLiteral("cannot replace the folder %1").arg(target_), QStringLiteral("a folder has that name"));
  struct stat st {};
  // The mode is taken from the file being replaced, before the temporary file exists.
  const bool exists = ::stat(QFile::encodeName(target_).constData(), &st) == 0;
  for (int attempt = 0; fd_ < 0; ++attempt) {
    // A hidden name in the same folder keeps the rename on one file system; the name part is cut
    // at 64 characters, and a random 32-bit number in base 36 tells attempts apart.
    temp_ = info.absolutePath() + QStringLiteral("/.") + info.fileName().left(64) + QStringLiteral(".tmp-") +
            QString::number(QRandomGenerator::global()->generate(), 36);
    fd_ = ::open(QFile::encodeName(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL never reuses an existing file; a name clash retries with a new number, about a
    // hundred times at most, and any other error throws at once.
    if (fd_ < 0 && (errno != EEXIST || attempt > 100)) throw ioErrorFromErrno("cannot write", target_, errno);
  }
  // Permission bits, including setuid, setgid and sticky, are copied; owner and group are not.
  if (exists) ::fchmod(fd_, st.st_mode & 07777);
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::write(const QByteArray& bytes) {
  if (fd_ < 0) throw IOError(QStringLiteral("cannot write %1: the file is closed").arg(target_));
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, size_t(left));
    if (n < 0) {
      // Interrupted writes are retried, and short writes continue where they stopped.
      if (errno == EINTR) continue;
      const int err = errno;
      // Half a file never replaces the old one.
      failed_ = true;
      discard();
      throw ioErrorFromErrno("cannot write", target_, err);
    }
    p += n;
    left -= n;
    size_ += n;
  }
}

void AtomicFile::commit(const BeforeRename& beforeRename) {
  if (fd_ < 0) throw IOError(QStringLiteral("cannot write %1: the file is closed").arg(target_));
  // EINVAL means the file cannot be synced, which is not treated as a failure.
  if (::fsync(fd_) != 0 && errno != EINVAL) {
    const int err = errno;
    discard();
    throw ioErrorFromErrno("cannot write", target_, err);
  }
  const int closed = ::close(fd_);
  // errno is saved at once, since later calls may change it.
  const int closeErr = errno;
  // Cleared before any throw, so discard and the destructor never close the descriptor twice.
  fd_ = -1;
  const QByteArray temp = QFile::encodeName(temp_);
  if (closed != 0) {
    ::unlink(temp.constData());
    throw ioErrorFromErrno("cannot write", target_, closeErr);
  }
  if (beforeRename) {
    try {
      beforeRename(target_);
    } catch (...) {
      ::unlink(temp.constData());
      throw;
    }
  }
  // rename replaces the target in one step, so a reader sees either the old file or the new one.
  if (::rename(temp.constData(), QFile::encodeName(target_).constData()) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    throw ioErrorFromErrno("cannot write", target_, err);
  }
  syncFolder(QFileInfo(target_).absolutePath());
}

void AtomicFile::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(QFile::encodeName(temp_).constData());
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
  AtomicFile file(path);
  file.write(bytes);
  file.commit();
}

}  // namespace tl
