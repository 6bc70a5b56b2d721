// Bounds-checked big-endian reading over a byte buffer; every read fails instead of running past the end.
#pragma once
#include <QByteArray>
#include <cstdint>

namespace tl {

class ByteReader {
 public:
  // Keeps a pointer into data, which must outlive the reader unchanged. A start past the end
  // leaves remaining() at 0, so every read fails.
  ByteReader(const QByteArray& data, qsizetype start = 0)
      : p_(reinterpret_cast<const uint8_t*>(data.constData())), size_(data.size()), pos_(start) {}

  qsizetype pos() const { return pos_; }
  // The guard keeps the count from going negative when pos_ lies beyond the end.
  qsizetype remaining() const { return pos_ <= size_ ? size_ - pos_ : 0; }
  bool has(qsizetype n) const { return n >= 0 && n <= remaining(); }
  // No check is made here, so call it only after has() confirms the bytes.
  const uint8_t* here() const { return p_ + pos_; }

  bool skip(qsizetype n) {
    if (!has(n)) return false;
    pos_ += n;
    return true;
  }
  // Seeking may land exactly on the end, where only zero-length skips succeed.
  bool seek(qsizetype to) {
    if (to < 0 || to > size_) return false;
    pos_ = to;
    return true;
  }
  bool u8(uint8_t& v) {
    if (!has(1)) return false;
    v = p_[pos_++];
    return true;
  }
  bool u16(uint16_t& v) {
    if (!has(2)) return false;
    // The bytes are big-endian: 0x12 0x34 read as 0x1234. A failing read leaves both v and the
    // position unchanged.
    v = uint16_t(p_[pos_] << 8 | p_[pos_ + 1]);
    pos_ += 2;
    return true;
  }
  bool s16(int16_t& v) {
    uint16_t u;
    if (!u16(u)) return false;
    // The same bits are read as two's complement, so 0xFFFE gives -2.
    v = int16_t(u);
    return true;
  }
  bool u32(uint32_t& v) {
    if (!has(4)) return false;
    v = uint32_t(p_[pos_]) << 24 | uint32_t(p_[pos_ + 1]) << 16 | uint32_t(p_[pos_ + 2]) << 8 | p_[pos_ + 3];
    pos_ += 4;
    return true;
  }
  bool s32(int32_t& v) {
    uint32_t u;
    if (!u32(u)) return false;
    v = int32_t(u);
    return true;
  }

 private:
  const uint8_t* p_;
  qsizetype size_;
  qsizetype pos_;
};

}  // namespace tl
