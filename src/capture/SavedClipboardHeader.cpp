#include "capture/SavedClipboardHeader.h"

#include <QFile>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "capture/SavedClipboard.h"

namespace SavedClipboard {

namespace {

constexpr qsizetype kHeadSize = kHeaderSize + kRecordHeaderSize;

bool isTypeByte(uint8_t b) { return b >= 0x20 && b != 0x7f; }

}  // namespace

bool startsLikeDocument(const QByteArray& head, qint64 fileSize) {
  if (head.size() < kHeadSize || fileSize < kHeadSize || !head.startsWith(header())) return false;
  uint64_t bits = 0;
  for (qsizetype i = kHeaderSize; i < kHeaderSize + 8; ++i) bits = (bits << 8) | uint8_t(head[i]);
  const double length = std::bit_cast<double>(bits);
  // NaN fails every comparison.
  if (!(length >= 0 && length <= double(fileSize - kHeadSize) && std::floor(length) == length)) return false;
  for (qsizetype i = kHeaderSize + 8; i < kHeadSize; ++i)
    if (!isTypeByte(uint8_t(head[i]))) return false;
  return true;
}

bool looksLikeDocument(const tl::FolderItem& file) {
  if (!file) return false;
  const QByteArray path = QFile::encodeName(file.AbsolutePath());
  struct stat st {};
  if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Without blocking, should the file have been swapped for a pipe in between.
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  QByteArray head(kHeadSize, '\0');
  qsizetype got = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    while (got < kHeadSize) {
      const ssize_t n = ::read(fd, head.data() + got, size_t(kHeadSize - got));
      if (n <= 0) break;
      got += n;
    }
  }
  ::close(fd);
  return got == kHeadSize && startsLikeDocument(head, st.st_size);
}

}  // namespace SavedClipboard
