// The binary style scrap: its layout and how damaged data is read.
#include <gtest/gtest.h>

#include "platform/styled/Styl.h"

using namespace tl;

namespace {

// The metrics follow the size: ascent equals the size, and line height adds (size + 2) / 3, so 12
// gives 16 and 9 gives 12.
StylRun run(int32_t start, int16_t font, uint8_t face, int16_t size, uint16_t r = 0, uint16_t g = 0, uint16_t b = 0) {
  StylRun x;
  x.start = start;
  x.font = font;
  x.face = face;
  x.size = size;
  x.ascent = size;
  x.lineHeight = int16_t(size + (size + 2) / 3);
  x.red = r;
  x.green = g;
  x.blue = b;
  return x;
}

// Overwrites the 16-bit count at the front, high byte first, so 30000 becomes 0x75 0x30 and -2
// becomes 0xFF 0xFE.
QByteArray withCount(int16_t count, const QVector<StylRun>& runs) {
  QByteArray data = encodeStyl(runs);
  data[0] = char(uint16_t(count) >> 8);
  data[1] = char(count);
  return data;
}

}  // namespace

// The data is a two-byte run count followed by 20 bytes per run, so a single run is 22 bytes.
TEST(StylCodec, TheDefaultClippingStyleHasItsKnownBytes) {
  // Monaco 9, plain, black, line height 12, ascent 9.
  StylRun monaco;
  monaco.lineHeight = 12;
  monaco.ascent = 9;
  monaco.font = 4;
  monaco.size = 9;
  const QByteArray bytes = QByteArray::fromHex("000100000000000c0009000400000009000000000000");
  ASSERT_EQ(bytes.size(), 22);
  EXPECT_EQ(encodeStyl({monaco}), bytes);
  const QVector<StylRun> parsed = parseStyl(bytes);
  ASSERT_EQ(parsed.size(), 1);
  EXPECT_EQ(parsed[0], monaco);
}

TEST(StylCodec, EveryFieldRoundTripsBigEndian) {
  // Covers a start beyond 16 bits, a font number above the classic range, every face bit, and a
  // run with a negative font and a size of 0.
  const QVector<StylRun> runs = {run(0, 21, FaceBold | FaceShadow, 18, 0xFFFF, 0x1234, 0),
                                 run(70000, 1024 + 777, 0x7F, 127, 0, 0x8000, 0xABCD),
                                 run(70001, -3, 0, 0)};
  const QByteArray data = encodeStyl(runs);
  ASSERT_EQ(data.size(), 2 + 3 * 20);
  // The second run starts 22 bytes in, and 70000 is written high byte first as 0x00011170.
  EXPECT_EQ(data.mid(22, 4).toHex(), QByteArray("00011170"));  // 70000
  EXPECT_EQ(data[22 + 11], '\0');                              // the filler after the face
  EXPECT_EQ(parseStyl(data), runs);
}

// parseStyl keeps the runs it can read in rising order and silently drops the rest, without
// throwing.
TEST(StylCodec, DamagedDataGivesTheUsableRunsOnly) {
  const StylRun a = run(0, 3, 0, 12), b = run(5, 4, 1, 9), c = run(9, 20, 2, 24);
  QByteArray truncated = encodeStyl({a, b, c});
  // Removing one byte leaves run c incomplete, so only a and b are read.
  truncated.chop(1);
  const struct {
    const char* what;
    QByteArray data;
    QVector<StylRun> expected;
  } cases[] = {
      {"empty", QByteArray(), {}},
      {"one byte", QByteArray(1, '\1'), {}},
      {"count 0", withCount(0, {a, b}), {}},
      {"negative count", withCount(-2, {a, b}), {}},
      {"count beyond the data", withCount(30000, {a, b}), {a, b}},
      {"last run cut short", truncated, {a, b}},
      {"fewer runs than present", withCount(1, {a, b}), {a}},
      {"offset going backwards", encodeStyl({a, c, b}), {a, c}},
      {"negative offset", encodeStyl({run(-4, 3, 0, 12), b}), {b}},
      {"equal offsets: the later wins", encodeStyl({a, run(0, 22, 0, 10), b}), {run(0, 22, 0, 10), b}},
  };
  // The cases cover a count that is not positive, a count larger or smaller than the data, a
  // partial run, offsets that go backwards or below zero, and equal offsets, where the later run
  // replaces the earlier one.
  for (const auto& t : cases) EXPECT_EQ(parseStyl(t.data), t.expected) << t.what;
}
