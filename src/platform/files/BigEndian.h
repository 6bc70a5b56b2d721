// Reading and writing big-endian integers in byte arrays (the byte order of every Mac on-disk format).
#pragma once
#include <QByteArray>
#include <cstdint>

namespace tl::be {

// The caller must make sure bytes at through at+3 exist; nothing is checked. Bytes 00 05 16 07
// give 0x00051607.
inline uint32_t u32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline uint32_t u24(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}
inline uint16_t u16(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
  // The bytes are promoted to int before shifting, then cut back to 16 bits.
  return uint16_t((p[0] << 8) | p[1]);
}
inline uint8_t u8(const QByteArray& b, qsizetype at) { return uint8_t(b[at]); }

inline void put32(QByteArray& b, uint32_t v) {
  // Appends most significant byte first; char() keeps the low eight bits of each shift.
  b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
inline void put24(QByteArray& b, uint32_t v) { b.append(char(v >> 16)).append(char(v >> 8)).append(char(v)); }
inline void put16(QByteArray& b, uint16_t v) { b.append(char(v >> 8)).append(char(v)); }
// Overwrites four existing bytes in place, so b must already be at least at+4 bytes long.
inline void set32(QByteArray& b, qsizetype at, uint32_t v) {
  b[at] = char(v >> 24);
  b[at + 1] = char(v >> 16);
  b[at + 2] = char(v >> 8);
  b[at + 3] = char(v);
}
// Overwrites in place, so b must already hold bytes at and at+1.
inline void set16(QByteArray& b, qsizetype at, uint16_t v) {
  b[at] = char(v >> 8);
  b[at + 1] = char(v);
}

}  // namespace tl::be
