// X server times are milliseconds modulo 2^32 and wrap after 49.7 days; they are ordered the way
// the server orders them: a time is later than another when it is less than 2^31 ms ahead of it.
#pragma once
#include <cstdint>

namespace tl::x11 {

constexpr bool serverTimeAfter(unsigned long a, unsigned long b) {
  const uint32_t ahead = uint32_t(a) - uint32_t(b);
  return ahead != 0 && ahead < 0x80000000u;
}

constexpr bool serverTimeNotBefore(unsigned long a, unsigned long b) {
  return uint32_t(uint32_t(a) - uint32_t(b)) < 0x80000000u;
}

}  // namespace tl::x11
