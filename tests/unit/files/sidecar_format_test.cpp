// Byte layout of the AppleDouble sidecar and of the resource fork inside it.
#include "platform/files/AppleDouble.h"
#include "platform/files/ResourceMap.h"

#include <gtest/gtest.h>

using namespace tl;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

QByteArray be32(uint32_t v) {
  return QByteArray{}.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

}  // namespace

TEST(AppleDouble, WritesHeaderDescriptorsAndFinderInfoInMacLayout) {
  AppleDouble side;
  side.setType("pref");
  side.setCreator("ZQ9J");
  side.setFinderFlags(AppleDouble::kInvisibleFlag);
  side.resourceFork = QByteArray("FORK");

  QByteArray expected = hex("00051607 00020000") + QByteArray(16, '\0') + hex("0002");
  expected += hex("00000009") + be32(50) + be32(32);  // Finder info right after the two descriptors
  expected += hex("00000002") + be32(82) + be32(4);   // resource fork last
  expected += "prefZQ9J" + hex("4000") + QByteArray(22, '\0');
  expected += "FORK";
  EXPECT_EQ(side.serialize(), expected);

  const std::optional<AppleDouble> back = AppleDouble::parse(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->type(), "pref");
  EXPECT_EQ(back->creator(), "ZQ9J");
  EXPECT_EQ(back->finderFlags(), AppleDouble::kInvisibleFlag);
  EXPECT_EQ(back->resourceFork, QByteArray("FORK"));
}

TEST(AppleDouble, SidecarWithoutForkHasOneEntryAndShortCodesArePadded) {
  AppleDouble side;
  side.setType("ab");
  QByteArray expected = hex("00051607 00020000") + QByteArray(16, '\0') + hex("0001");
  expected += hex("00000009") + be32(38) + be32(32);
  expected += QByteArray("ab\0\0", 4) + QByteArray(28, '\0');
  EXPECT_EQ(side.serialize(), expected);
  EXPECT_EQ(AppleDouble::parse(expected)->type(), "ab");
  EXPECT_EQ(AppleDouble::parse(expected)->creator(), "");
  EXPECT_FALSE(AppleDouble::parse(expected)->resourceFork);
}

TEST(AppleDouble, KeepsWhatMacOsStoresBeyondTheFinderInfoAndOtherEntries) {
  // As macOS writes it: "Mac OS X" filler, Finder info followed by extended attributes, an entry
  // of another kind, the fork last.
  QByteArray finder = "TEXTttxt" + QByteArray(24, '\0') + "ATTR-and-more";
  QByteArray file = hex("00051607 00020000") + QByteArray("Mac OS X        ") + hex("0003");
  const uint32_t start = 26 + 3 * 12;
  file += hex("00000009") + be32(start) + be32(finder.size());
  file += hex("00000004") + be32(start + finder.size()) + be32(3);
  file += hex("00000002") + be32(start + finder.size() + 3) + be32(0);
  file += finder + "xyz";

  const std::optional<AppleDouble> side = AppleDouble::parse(file);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->type(), "TEXT");
  EXPECT_FALSE(side->resourceFork);  // a fork of length 0 is no fork
  ASSERT_EQ(side->otherEntries.size(), 1);
  EXPECT_EQ(side->otherEntries[0].id, 4u);

  AppleDouble changed = *side;
  changed.setType("pref");
  const std::optional<AppleDouble> again = AppleDouble::parse(changed.serialize());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->finderInfo, "pref" + finder.mid(4));
  EXPECT_EQ(again->otherEntries[0].data, QByteArray("xyz"));
}

TEST(AppleDouble, RejectsDamagedSidecars) {
  AppleDouble side;
  side.setType("pref");
  side.resourceFork = QByteArray(100, 'r');
  const QByteArray good = side.serialize();

  for (qsizetype n = 0; n < good.size(); ++n) EXPECT_FALSE(AppleDouble::parse(good.left(n))) << n;
  QByteArray badMagic = good;
  badMagic[3] = 0;
  EXPECT_FALSE(AppleDouble::parse(badMagic));
  QByteArray hugeCount = good;
  hugeCount[24] = char(0xFF);
  EXPECT_FALSE(AppleDouble::parse(hugeCount));
  QByteArray hugeLength = good;
  hugeLength[26 + 12 + 8] = char(0xFF);  // length of the fork entry
  EXPECT_FALSE(AppleDouble::parse(hugeLength));

  // A thousand entries all spanning the whole file: refused, not copied a thousand times.
  QByteArray overlapping = hex("00051607 00020000") + QByteArray(16, '\0') + hex("03e8");
  const uint32_t total = 26 + 1000 * 12;
  for (int i = 0; i < 1000; ++i) overlapping += be32(100 + i) + be32(0) + be32(total);
  EXPECT_FALSE(AppleDouble::parse(overlapping));
}

namespace {

QList<Resource> clippingResources() {
  Resource drag{"drag", 128, "", 0, QByteArray(48, '\1')};
  Resource text{"TEXT", 256, "", 0, "abc"};
  Resource styl{"styl", 256, "Stil \xC3\xA4", 0, QByteArray(22, '\0')};
  Resource text2{"TEXT", -3, "second", 0x20, ""};
  return {drag, text, styl, text2};
}

bool sameResources(const QList<Resource>& a, const QList<Resource>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].id != b[i].id || a[i].name != b[i].name ||
        a[i].attributes != b[i].attributes || a[i].data != b[i].data)
      return false;
  return true;
}

}  // namespace

TEST(ResourceMap, RoundTripGroupsByTypeInOrderOfFirstAppearance) {
  const std::optional<QByteArray> fork = buildResourceFork(clippingResources());
  ASSERT_TRUE(fork);
  const std::optional<QList<Resource>> back = parseResourceFork(*fork);
  ASSERT_TRUE(back);
  const QList<Resource> in = clippingResources();
  EXPECT_TRUE(sameResources(*back, {in[0], in[1], in[3], in[2]}));
}

TEST(ResourceMap, UsesTheStandardLayout) {
  const QByteArray fork = *buildResourceFork({Resource{"TEXT", 256, "", 0, "abc"}});
  // Header: data at 256, 7 data bytes (length + "abc"), map right after it.
  EXPECT_EQ(fork.left(16), be32(256) + be32(263) + be32(7) + be32(fork.size() - 263));
  EXPECT_EQ(fork.mid(16, 240), QByteArray(240, '\0'));
  EXPECT_EQ(fork.mid(256, 7), be32(3) + "abc");
  const QByteArray map = fork.mid(263);
  EXPECT_EQ(map.left(16), fork.left(16));
  EXPECT_EQ(map.mid(24, 4), hex("001c 0032"));    // type list at 28, name list at 50
  EXPECT_EQ(map.mid(28, 2), hex("0000"));         // one type
  EXPECT_EQ(map.mid(30, 8), "TEXT" + hex("0000 000a"));  // one resource, refs at 10 from the type list
  EXPECT_EQ(map.mid(38, 12), hex("0100 ffff 00 000000 00000000"));
  EXPECT_EQ(map.size(), 50);

  const QByteArray empty = *buildResourceFork({});
  EXPECT_EQ(empty.mid(256 + 28, 2), hex("ffff"));
  ASSERT_TRUE(parseResourceFork(empty));
  EXPECT_TRUE(parseResourceFork(empty)->isEmpty());
}

TEST(ResourceMap, BrokenMapsAreRejectedWithoutReadingOrAllocatingBeyondTheFork) {
  const QByteArray good = *buildResourceFork(clippingResources());

  for (qsizetype n = 0; n < good.size(); ++n) EXPECT_FALSE(parseResourceFork(good.left(n))) << n;

  // Every single byte changed to 0xFF: whatever survives must stay within the fork's bytes.
  for (qsizetype i = 0; i < good.size(); ++i) {
    QByteArray bad = good;
    bad[i] = char(0xFF);
    if (const std::optional<QList<Resource>> list = parseResourceFork(bad)) {
      qint64 total = 0;
      for (const Resource& r : *list) total += r.data.size();
      EXPECT_LE(total, bad.size()) << i;
    }
  }

  // 100 types whose reference lists all point at the same reference and the same 1000 data
  // bytes: refused, not multiplied into 100 copies.
  QByteArray map = QByteArray(24, '\0') + hex("001c 0000") + hex("0063");
  for (int t = 0; t < 100; ++t) map += "TEXT" + hex("0000 0322");
  map += hex("0000 ffff 00 000000 00000000");
  const QByteArray data = be32(1000) + QByteArray(1000, 'd');
  const QByteArray forged = be32(16) + be32(16 + data.size()) + be32(data.size()) + be32(map.size()) + data + map;
  EXPECT_FALSE(parseResourceFork(forged));
}
