// Growable output buffer for single-pass text builders: callers reserve room, then write
// UTF-16 units through a raw cursor without per-unit checks.
#pragma once
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tl {

// Asks the kernel to back a large, not yet written buffer with huge pages: faulting in hundreds
// of megabytes page by page can cost more than the text work itself.
inline void adviseLargeBuffer(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::size_t kLarge = std::size_t(8) << 20;
  constexpr std::uintptr_t kPage = 4096;
  if (bytes < kLarge) return;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

class Utf16Buffer {
 public:
  explicit Utf16Buffer(qsizetype capacity) : text_(std::max<qsizetype>(capacity, 1), Qt::Uninitialized) { rebase(0); }

  // Makes room for at least `units` more units.
  void reserveMore(qsizetype units) {
    if (limit_ - pos_ < units) grow(units);
  }
  void push(char16_t c) { *pos_++ = c; }
  void pushCodePoint(char32_t c) {
    if (c < 0x10000) {
      *pos_++ = char16_t(c);
    } else {
      *pos_++ = char16_t(0xD7C0 + (c >> 10));
      *pos_++ = char16_t(0xDC00 | (c & 0x3FF));
    }
  }
  void pushUnits(const char16_t* s, qsizetype n) {
    std::copy(s, s + n, pos_);
    pos_ += n;
  }

  char16_t* cursor() { return pos_; }
  void setCursor(char16_t* p) { pos_ = p; }
  qsizetype size() const { return pos_ - base_; }

  QString take() {
    const qsizetype used = size();
    text_.resize(used);
    if (text_.capacity() - used > used / 4 + 64) text_.squeeze();
    return std::move(text_);
  }

 private:
  void grow(qsizetype units) {
    const qsizetype used = size();
    text_.resize(std::max(used + units, text_.size() + text_.size() / 2 + 16));
    rebase(used);
  }
  void rebase(qsizetype used) {
    base_ = reinterpret_cast<char16_t*>(text_.data());
    adviseLargeBuffer(base_ + used, std::size_t(text_.size() - used) * sizeof(char16_t));
    pos_ = base_ + used;
    limit_ = base_ + text_.size();
  }

  QString text_;
  char16_t* base_ = nullptr;
  char16_t* pos_ = nullptr;
  char16_t* limit_ = nullptr;
};

inline const char16_t* unitsOf(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

constexpr bool isHighSurrogate(char16_t c) { return (c & 0xFC00) == 0xD800; }
constexpr bool isLowSurrogate(char16_t c) { return (c & 0xFC00) == 0xDC00; }

// The code point at s[i] (a lone surrogate counts as its own code), and how many units it takes.
inline char32_t codePointAt(const char16_t* s, qsizetype i, qsizetype n, int* units) {
  const char16_t c = s[i];
  if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(s[i + 1])) {
    *units = 2;
    return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
  }
  *units = 1;
  return c;
}

}  // namespace tl
