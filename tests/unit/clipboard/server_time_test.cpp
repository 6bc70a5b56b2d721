/*
 * Checks server timestamps that wrap at 32 bits. The cases fit "a is after b when (a − b) mod 2^32
 * lies in 1 to 0x7fffffff", after dropping a long's upper bits. So 681 is after 4294947669, a
 * difference of 20308.
 */
#include "platform/clipboard/ServerTime.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  unsigned long a, b;
  bool after;  // a is later than b
};

TEST(ServerTime, OrdersTimesTheWayTheServerDoesAcrossTheWrap) {
  const Case cases[] = {
      {"plainly later", 2000, 1000, true},
      {"plainly earlier", 1000, 2000, false},
      {"equal", 5000, 5000, false},
      {"just after the wrap, against just before it", 681, 4294947669ul, true},
      {"just before the wrap, against just after it", 4294947669ul, 681, false},
      {"zero after the last time before the wrap", 0, 0xfffffffful, true},
      {"less than half the range ahead", 0x7fffffff, 0, true},
      {"half the range ahead counts as behind", 0x80000000ul, 0, false},
      {"the upper bits of a long are not part of a time", 0x100000005ul, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tl::x11::serverTimeAfter(c.a, c.b), c.after);
    // Not-before adds equality of the low 32 bits.
    EXPECT_EQ(tl::x11::serverTimeNotBefore(c.a, c.b), c.after || uint32_t(c.a) == uint32_t(c.b));
  }
}

}  // namespace
