// Eight UTF-16 units at a time: the few vector operations the text loops use to pass over runs
// of characters that need no attention. SSE2 on x86-64, plain loops elsewhere.
#pragma once
#include <QtGlobal>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tl::simd {

constexpr int kLanes = 8;

#if defined(__SSE2__)

using Units = __m128i;

inline Units load(const char16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(char16_t* p, Units v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline Units splat(char16_t c) { return _mm_set1_epi16(static_cast<short>(c)); }

// Lane masks: all ones in a lane where the test holds.
inline Units equal(Units v, char16_t c) { return _mm_cmpeq_epi16(v, splat(c)); }
inline Units equal(Units a, Units b) { return _mm_cmpeq_epi16(a, b); }
inline Units inRange(Units v, char16_t lo, char16_t hi) {  // lo <= unit <= hi
  const Units offset = _mm_sub_epi16(v, splat(lo));
  return _mm_cmpeq_epi16(_mm_subs_epu16(offset, splat(char16_t(hi - lo))), _mm_setzero_si128());
}
inline Units below(Units v, char16_t limit) { return inRange(v, 0, char16_t(limit - 1)); }
inline Units either(Units a, Units b) { return _mm_or_si128(a, b); }
inline Units both(Units a, Units b) { return _mm_and_si128(a, b); }
inline Units andNot(Units a, Units notB) { return _mm_andnot_si128(notB, a); }
inline Units plus(Units a, Units b) { return _mm_add_epi16(a, b); }
inline Units minus(Units a, Units b) { return _mm_sub_epi16(a, b); }
inline Units firstLane(Units v, char16_t c) { return _mm_insert_epi16(v, static_cast<short>(c), 0); }

// Bit 2k is set when lane k's mask is set.
inline unsigned bits(Units mask) { return unsigned(_mm_movemask_epi8(mask)); }
inline bool none(Units mask) { return bits(mask) == 0; }
inline bool lane(unsigned maskBits, int k) { return (maskBits >> (2 * k)) & 1; }

#else

struct Units {
  char16_t u[kLanes];
};

inline Units load(const char16_t* p) {
  Units v;
  for (int k = 0; k < kLanes; ++k) v.u[k] = p[k];
  return v;
}
inline void store(char16_t* p, Units v) {
  for (int k = 0; k < kLanes; ++k) p[k] = v.u[k];
}
inline Units splat(char16_t c) {
  Units v;
  for (int k = 0; k < kLanes; ++k) v.u[k] = c;
  return v;
}
template <typename F>
inline Units map(Units a, Units b, F f) {
  Units v;
  for (int k = 0; k < kLanes; ++k) v.u[k] = char16_t(f(a.u[k], b.u[k]));
  return v;
}
inline Units equal(Units a, Units b) {
  return map(a, b, [](char16_t x, char16_t y) { return x == y ? 0xFFFF : 0; });
}
inline Units equal(Units v, char16_t c) { return equal(v, splat(c)); }
inline Units inRange(Units v, char16_t lo, char16_t hi) {
  return map(v, v, [lo, hi](char16_t x, char16_t) { return x >= lo && x <= hi ? 0xFFFF : 0; });
}
inline Units below(Units v, char16_t limit) { return inRange(v, 0, char16_t(limit - 1)); }
inline Units either(Units a, Units b) {
  return map(a, b, [](char16_t x, char16_t y) { return x | y; });
}
inline Units both(Units a, Units b) {
  return map(a, b, [](char16_t x, char16_t y) { return x & y; });
}
inline Units andNot(Units a, Units notB) {
  return map(a, notB, [](char16_t x, char16_t y) { return x & ~y; });
}
inline Units plus(Units a, Units b) {
  return map(a, b, [](char16_t x, char16_t y) { return x + y; });
}
inline Units minus(Units a, Units b) {
  return map(a, b, [](char16_t x, char16_t y) { return x - y; });
}
inline Units firstLane(Units v, char16_t c) {
  v.u[0] = c;
  return v;
}
inline unsigned bits(Units mask) {
  unsigned b = 0;
  for (int k = 0; k < kLanes; ++k) b |= (mask.u[k] ? 3u : 0u) << (2 * k);
  return b;
}
inline bool none(Units mask) { return bits(mask) == 0; }
inline bool lane(unsigned maskBits, int k) { return (maskBits >> (2 * k)) & 1; }

#endif

// True when the 16 bytes at p are all ASCII.
inline bool allAsciiBytes(const unsigned char* p) {
#if defined(__SSE2__)
  return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0;
#else
  unsigned char any = 0;
  for (int k = 0; k < 16; ++k) any |= p[k];
  return any < 0x80;
#endif
}

// Walks s[begin, end) in blocks of eight units. `clean(block, i)` says whether the block at i
// passes to the output unchanged (and may note state for having passed it); such blocks are
// copied whole. Every unit of the other blocks and of the tail goes to `unit(i, d)`, which
// writes its output at d, advances d and returns the index of the next unit to handle.
template <typename Clean, typename Unit>
char16_t* scanBlocks(const char16_t* s, qsizetype begin, qsizetype end, char16_t* d, Clean clean, Unit unit) {
  qsizetype i = begin;
  while (i + kLanes <= end) {
    const Units v = load(s + i);
    if (clean(v, i)) {
      store(d, v);
      d += kLanes;
      i += kLanes;
      continue;
    }
    const qsizetype stop = i + kLanes;
    while (i < stop) i = unit(i, d);
  }
  while (i < end) i = unit(i, d);
  return d;
}

}  // namespace tl::simd
