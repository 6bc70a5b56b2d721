// The saved-clipboard document as bytes: the layout of its records, the byte-order conversion of
// UTF-16 flavours and the reader's handling of damaged documents.
#include <QSysInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/App.h"
#include "capture/SavedClipboard.h"

namespace {

QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

// Writes the IEEE bit pattern most significant byte first; 5.0 gives 40 14 00 00 00 00 00 00, the
// length field of "hello" below.
QByteArray beDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  QByteArray out;
  for (int shift = 56; shift >= 0; shift -= 8) out.append(char(bits >> shift));
  return out;
}

// Swaps each pair of bytes and leaves an odd last byte in place. Passed as the conversion, it
// makes the expected bytes independent of the machine's byte order.
QByteArray swapPairs(const QByteArray& data) {
  QByteArray out = data;
  for (qsizetype i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
  return out;
}

// A record is an 8-byte big-endian double length, a 4-byte type, then the data: 12 bytes plus the
// data.
QByteArray record(double length, const char* type, const QByteArray& data) {
  return beDouble(length) + QByteArray(type, 4) + data;
}

// The 10-byte header that write puts before the first record.
const QByteArray kHeader = QByteArray("\x04         ", 10);

}  // namespace

// 10 header bytes plus 8 length bytes, 4 type bytes and 5 data bytes make 27.
TEST(SavedClipboardFormat, SingleTextFlavourIs27Bytes) {
  const std::vector<clipdata> flavours = {{"TEXT", "hello"}};
  const QByteArray doc = SavedClipboard::write(flavours);
  EXPECT_EQ(doc, kHeader + hex("4014000000000000") + "TEXT" + hex("68656c6c6f"));
  EXPECT_EQ(doc.size(), 27);
}

TEST(SavedClipboardFormat, RecordsKeepCaptureOrderAndEmptyDataTakesTwelveBytes) {
  const std::vector<clipdata> flavours = {{"utxt", QByteArray("h\0i\0", 4)}, {"TEXT", ""}, {"styl", hex("0001")}};
  const QByteArray doc = SavedClipboard::write(flavours, &swapPairs);
  const QByteArray expected = kHeader + record(4, "utxt", swapPairs(QByteArray("h\0i\0", 4))) +
                              record(0, "TEXT", {}) + record(2, "styl", hex("0001"));
  EXPECT_EQ(doc, expected);
  EXPECT_EQ(record(0, "TEXT", {}).size(), 12);

  const SavedClipboard::Contents back = SavedClipboard::read(doc, &swapPairs);
  EXPECT_FALSE(back.damaged);
  ASSERT_EQ(back.flavours.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.flavours[i].name, flavours[i].name);
    EXPECT_EQ(back.flavours[i].data, flavours[i].data);
  }
}

// "AABBCCDD" passes through the pair swap as "BBAADDCC" only for utxt and ut16 in any letter case.
// The length at offset 10 is 4 either way. mid(22) skips the 10-byte header and the 12-byte record
// head.
TEST(SavedClipboardFormat, OnlyUtf16TypesGoThroughTheConversionAnyLetterCase) {
  const QByteArray data = hex("AABBCCDD");
  const struct {
    const char* type;
    bool converted;
  } cases[] = {{"utxt", true}, {"UTXT", true}, {"Ut16", true}, {"ut16", true},
               {"TEXT", false}, {"utx ", false}, {"ut1", false}, {"styl", false}};
  for (const auto& c : cases) {
    const QByteArray doc = SavedClipboard::write(std::vector<clipdata>{{c.type, data}}, &swapPairs);
    EXPECT_EQ(doc.mid(10, 8), beDouble(4)) << c.type;
    EXPECT_EQ(doc.mid(22), c.converted ? hex("BBAADDCC") : data) << c.type;
    // Reading applies the same conversion, which gives the captured bytes back.
    const SavedClipboard::Contents back = SavedClipboard::read(doc, &swapPairs);
    ASSERT_EQ(back.flavours.size(), 1u) << c.type;
    EXPECT_EQ(back.flavours[0].data, data) << c.type;
  }
}

// The test expects the data unchanged on a little-endian machine and pair-swapped on a big-endian
// one, with an odd fifth byte left in place.
TEST(SavedClipboardFormat, MachineByteOrderDecidesTheConversion) {
  const QByteArray data = hex("AABBCCDDEE");  // odd: the last byte stays where it is
  const QByteArray converted = App::BigEndianConversion(data);
  ASSERT_EQ(converted.size(), data.size());
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
    EXPECT_EQ(converted, data);
  else
    EXPECT_EQ(converted, hex("BBAADDCCEE"));
  EXPECT_EQ(App::BigEndianConversion({}), QByteArray());
  // The default writer and reader use it.
  const std::vector<clipdata> flavours = {{"utxt", data}};
  EXPECT_EQ(SavedClipboard::write(flavours), SavedClipboard::write(flavours, &App::BigEndianConversion));
  EXPECT_EQ(SavedClipboard::read(SavedClipboard::write(flavours)).flavours.at(0).data, data);
}

// An empty document, one cut inside the header and a bare header all read as no flavours and not
// damaged. The ten 'x' bytes show the reader skips ten bytes without checking them.
TEST(SavedClipboardFormat, HeaderAloneOrLessHoldsNoRecord) {
  for (const QByteArray& doc : {QByteArray(), kHeader.left(3), kHeader, SavedClipboard::header()}) {
    const SavedClipboard::Contents c = SavedClipboard::read(doc);
    EXPECT_TRUE(c.flavours.empty());
    EXPECT_FALSE(c.damaged);
  }
  EXPECT_EQ(SavedClipboard::write(std::vector<clipdata>{}), kHeader);
  // The header is not examined.
  const SavedClipboard::Contents c = SavedClipboard::read(QByteArray(10, 'x') + record(1, "TEXT", "a"));
  ASSERT_EQ(c.flavours.size(), 1u);
  EXPECT_EQ(c.flavours[0].data, "a");
}

// Each tail follows one whole record. The reader must keep that record and set damaged. A length
// is refused if it is negative, fractional, infinite, not a number, 2^63 (outside a signed 64-bit
// count) or more than the bytes left: 6 against 5 fails. Exactly 5 passes.
TEST(SavedClipboardFormat, ADamagedDocumentGivesTheWholeRecordsBeforeTheDamage) {
  const QByteArray good = kHeader + record(3, "TEXT", "abc");
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    QByteArray tail;
  } cases[] = {
      {"cut inside the length", beDouble(3).left(5)},
      {"cut inside the type", beDouble(3) + "st"},
      {"cut inside the data", record(10, "styl", "12345")},
      {"length one past the end", record(6, "styl", "12345")},
      {"length 1e300", record(1e300, "styl", "12345")},
      {"length -5", record(-5, "styl", "12345")},
      {"length -0.5", record(-0.5, "styl", "12345")},
      {"length 2.5", record(2.5, "styl", "12345")},
      {"length infinite", record(inf, "styl", "12345")},
      {"length not a number", record(std::nan(""), "styl", "12345")},
      {"length 2^63", record(9223372036854775808.0, "styl", "12345")},
      {"two stray bytes", "\x01\x02"},
  };
  for (const auto& c : cases) {
    const SavedClipboard::Contents r = SavedClipboard::read(good + c.tail);
    EXPECT_TRUE(r.damaged) << c.what;
    ASSERT_EQ(r.flavours.size(), 1u) << c.what;
    EXPECT_EQ(r.flavours[0].name, "TEXT") << c.what;
    EXPECT_EQ(r.flavours[0].data, "abc") << c.what;
    // Damaged from the first record on: nothing.
    const SavedClipboard::Contents none = SavedClipboard::read(kHeader + c.tail);
    EXPECT_TRUE(none.damaged) << c.what;
    EXPECT_TRUE(none.flavours.empty()) << c.what;
  }
  // A length of exactly what is left is whole.
  const SavedClipboard::Contents exact = SavedClipboard::read(good + record(5, "styl", "12345"));
  EXPECT_FALSE(exact.damaged);
  EXPECT_EQ(exact.flavours.size(), 2u);
}

// Record offsets are 10, 23 and 36, so the types sit at 18, 31 and 44. "ab" is padded with two
// zero bytes and "LONGER" is cut to "LONG". The padding is not part of the name read back.
TEST(SavedClipboardFormat, TypesOfOtherLengthsKeepFourBytes) {
  const QByteArray doc = SavedClipboard::write(std::vector<clipdata>{{"snd ", "x"}, {"ab", "y"}, {"LONGER", "z"}});
  EXPECT_EQ(doc.mid(18, 4), "snd ");
  EXPECT_EQ(doc.mid(31, 4), QByteArray("ab\0\0", 4));
  EXPECT_EQ(doc.mid(44, 4), "LONG");
  const SavedClipboard::Contents back = SavedClipboard::read(doc);
  ASSERT_EQ(back.flavours.size(), 3u);
  EXPECT_EQ(back.flavours[0].name, "snd ");
  EXPECT_EQ(back.flavours[1].name, "ab");
  EXPECT_EQ(back.flavours[2].name, "LONG");
}
