// The framework's writer and the kit's reader over the in-process snapshot (no display needed:
// the service is not started, so writes stay inside the program).
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/clipboard/TextFlavours.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace tl;

namespace {

// Collects the flavour types in the reader's order, with indices running from 0 to
// ScrapFlavorCount() − 1.
QStringList typesOf(const ClipboardMBS& c) {
  QStringList types;
  for (int i = 0; i < c.ScrapFlavorCount(); ++i) types << c.ScrapFlavorType(i);
  return types;
}

// Encodes a solid w×h image as PNG bytes in memory, giving the translation tests a real picture.
QByteArray pngOf(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

TEST(ClipboardWriter, FirstWriteReplacesLaterWritesAddAndEveryWriteIsANewToken) {
  { Clipboard().SetText("old"); }
  // A throwaway writer sets known text first, so Handle() has a base to count from; each later
  // write adds 1.
  const uint32_t before = ClipboardMBS().Handle();

  Clipboard c;
  c.AddRawData("style", "styl");
  ClipboardMBS afterFirst;
  EXPECT_EQ(afterFirst.Handle(), before + 1);
  EXPECT_EQ(typesOf(afterFirst), QStringList{"styl"});  // "old" text is gone

  c.SetText(QString::fromUtf8("hé\r€"));
  c.AddMacData(QByteArray("\x00\x01", 2), "zzzz");
  // Type codes compare case-blind, so STYL lands on the existing styl entry: its data changes, but
  // its spelling and place in the order stay.
  c.AddRawData("style 2", "STYL");  // the same type again replaces its data in place
  ClipboardMBS now;
  // Three more writes (SetText, AddMacData and AddRawData) make before + 4.
  EXPECT_EQ(now.Handle(), before + 4);
  EXPECT_EQ(typesOf(now), QStringList({"styl", "TEXT", "zzzz"}));
  EXPECT_EQ(now.GetData("styl"), "style 2");
  EXPECT_EQ(now.GetData("TEXT"), QString::fromUtf8("hé\r€").toUtf8());
  // Lookup is case-blind as well, so ZZZZ finds zzzz.
  EXPECT_EQ(now.GetData("ZZZZ"), QByteArray("\x00\x01", 2));

  // the first reader still sees the clipboard of its moment
  EXPECT_EQ(typesOf(afterFirst), QStringList{"styl"});
  // A reader holds a snapshot, so later writes never reach it.
  EXPECT_EQ(afterFirst.GetData("styl"), "style");

  // the writer's readers look at the current clipboard
  EXPECT_TRUE(c.TextAvailable());
  EXPECT_EQ(c.Text(), QString::fromUtf8("hé\r€"));
  EXPECT_TRUE(c.RawDataAvailable("Zzzz"));
  EXPECT_EQ(c.RawData("nope"), QByteArray());
  Clipboard().SetText("");  // another writer: its first write replaces everything
  EXPECT_FALSE(c.RawDataAvailable("zzzz"));
  // The empty text just written is still a TEXT flavour, so text stays available while every older
  // flavour is gone.
  EXPECT_TRUE(c.TextAvailable());
  EXPECT_EQ(c.Text(), "");
}

TEST(ClipboardWriter, KeepsItsOwnCopyOfTheBytes) {
  static const char external[] = {'a', 'b', 'c'};
  // These bytes point into external, and shared is changed after it is added; the checks show the
  // clipboard keeps neither buffer.
  QByteArray raw = QByteArray::fromRawData(external, 3);
  QByteArray shared("xyz");
  Clipboard c;
  c.AddRawData(raw, "rawd");
  c.AddRawData(shared, "shrd");
  shared[0] = 'Q';
  ClipboardMBS r;
  EXPECT_NE(r.GetData("rawd").constData(), external);
  EXPECT_EQ(r.GetData("rawd"), "abc");
  EXPECT_EQ(r.GetData("shrd"), "xyz");
}

TEST(ClipboardWriter, WrittenTextHoldsNoSpareCapacity) {
  // Kept by the clipboard window that captures it: no room left over from the encoding.
  const QString text = QString::fromUtf8("plain words, \u00e9 and \u20ac\n").repeated(20000);
  Clipboard().SetText(text);
  const QByteArray kept = ClipboardMBS().GetData("TEXT");
  EXPECT_EQ(kept, text.toUtf8());
  // Capacity equal to size means no room is left over from the UTF-8 conversion of the long text.
  EXPECT_EQ(kept.capacity(), kept.size());
}

TEST(ClipboardReader, AnswersTextTypesAndAbsentFlavours) {
  Clipboard c;
  c.AddRawData(QByteArray(), "TEXT");  // empty data is still a flavour
  const char16_t units[] = {0x00fc, 0x20ac};
  // Four bytes in machine order with no byte order mark are two UTF-16 units, which decode as ü€.
  c.AddRawData(QByteArray(reinterpret_cast<const char*>(units), 4), "utxt");
  ClipboardMBS r;
  EXPECT_TRUE(r.TextAvailable());
  EXPECT_EQ(r.GetText(), "");
  EXPECT_TRUE(r.UnicodeTextAvailable());
  EXPECT_EQ(r.GetUnicodeText(), QString::fromUtf8("ü€"));
  // DataAvailable is case-blind, so text finds TEXT.
  EXPECT_TRUE(r.DataAvailable("text"));
  EXPECT_FALSE(r.DataAvailable("styl"));
  EXPECT_EQ(r.GetData("styl"), QByteArray());
  EXPECT_FALSE(r.PictAvailable());
  // Out-of-range indices, −1 and the count 2, give an empty type instead of failing.
  EXPECT_EQ(r.ScrapFlavorType(-1), "");
  EXPECT_EQ(r.ScrapFlavorType(2), "");
  // After Close() the snapshot is still readable, and the count is still 2.
  r.Close();
  EXPECT_EQ(r.ScrapFlavorCount(), 2);
}

// FF FE marks little-endian and FE FF big-endian; an odd byte count or no bytes gives empty text.
TEST(ClipboardReader, Utf16FollowsByteOrderMarks) {
  const struct { QByteArray bytes; const char* text; } cases[] = {
      {QByteArray("\xff\xfe" "A\x00" "\xac\x20", 6), "A€"},
      {QByteArray("\xfe\xff" "\x00" "A" "\x20\xac", 6), "A€"},
      {QByteArray("A", 1), ""},
      {QByteArray(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cliptext::utf16ToString(c.bytes), QString::fromUtf8(c.text));
  // Each character outside Latin-1 becomes a single ?, the emoji included, even though it is two
  // UTF-16 units.
  EXPECT_EQ(cliptext::utf8ToLatin1(QString::fromUtf8("é😀€x").toUtf8()), QByteArray("\xe9??x"));
  EXPECT_EQ(cliptext::latin1ToUtf8("\xe9"), QString::fromUtf8("é").toUtf8());
}

TEST(ClipboardReader, Utf16MatchesUtf8OnlyForTheSameText) {
  auto le = [](const QString& s) {  // with a mark in the machine's order
    return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
  };
  auto be = [](const QString& s) {  // with the mark of the other order
    QByteArray out("\xfe\xff", 2);
    for (QChar c : s) out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return out;
  };
  auto bare = [](const QString& s) { return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2); };
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  // Pairs on every odd unit: one of them spans the end of a compared piece.
  const QString pairs = "a" + emoji.repeated(20000);
  const QString longAscii = QString("line of text\n").repeated(5000);
  // An unpaired high surrogate: both sides come from the same QString, yet a mismatch is expected.
  const QString loneHigh = QString("ab") + QChar(0xD83D) + "c";
  const struct {
    const char* name;
    QByteArray utf16;
    QByteArray utf8;
    bool matches;
  } cases[] = {
      {"same, machine order", le("A\u20ac h\u00e9"), QString("A\u20ac h\u00e9").toUtf8(), true},
      {"same, other order", be("A\u20ac h\u00e9"), QString("A\u20ac h\u00e9").toUtf8(), true},
      {"same, no mark", bare("plain"), "plain", true},
      {"same, long", le(longAscii), longAscii.toUtf8(), true},
      {"same, pairs across pieces", le(pairs), pairs.toUtf8(), true},
      {"both empty", QByteArray(), QByteArray(), true},
      {"only the mark", QByteArray("\xff\xfe", 2), QByteArray(), true},
      {"last character differs", le(longAscii + "x"), (longAscii + "y").toUtf8(), false},
      {"UTF-8 longer", le(longAscii), (longAscii + "z").toUtf8(), false},
      {"UTF-8 shorter", le(longAscii + "z"), longAscii.toUtf8(), false},
      {"empty against text", QByteArray(), "x", false},
      {"lone surrogate", le(loneHigh), loneHigh.toUtf8(), false},
      {"bytes out of step", bare(QString("AB")).mid(1) + "C", "AB", false},
  };
  // Each case compares one UTF-16 buffer (marked, unmarked or in the other order) with UTF-8
  // bytes. An odd-length input that is out of step must not match.
  for (const auto& c : cases) EXPECT_EQ(cliptext::utf16MatchesUtf8(c.utf16, c.utf8), c.matches) << c.name;
}

// When a picture is written without a PICT, readers see an extra PICT placed last, built from the
// picture and larger than its PNG.
TEST(ClipboardTranslation, APictureWithoutPictGetsOneAfterTheOthers) {
  const QByteArray png = pngOf(6, 4);
  {
    Clipboard c;
    c.AddRawData("hi", "TEXT");
    c.AddRawData(png, "PNGf");
    c.AddRawData("<b>", "HTML");
    ClipboardMBS r;
    EXPECT_EQ(typesOf(r), QStringList({"TEXT", "PNGf", "HTML", "PICT"}));
    EXPECT_TRUE(r.PictAvailable());
    EXPECT_GT(r.GetData("PICT").size(), png.size());
    EXPECT_EQ(r.GetData("PNGf"), png);
  }
  {
    Clipboard c;
    // A PICT the program writes itself is kept, and none is added.
    c.AddRawData("mine", "PICT");
    c.AddRawData(png, "PNGf");
    EXPECT_EQ(typesOf(ClipboardMBS()), QStringList({"PICT", "PNGf"}));
    EXPECT_EQ(ClipboardMBS().GetData("PICT"), "mine");
  }
  {
    Clipboard c;
    c.AddRawData("not an image", "PNGf");  // nothing to translate
    EXPECT_EQ(typesOf(ClipboardMBS()), QStringList({"PNGf"}));
  }
  {
    Clipboard c;
    QImage image(7, 3, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // SetPicture writes the image as PNGf, and the translation then adds PICT.
    c.SetPicture(image);
    ClipboardMBS r;
    EXPECT_EQ(typesOf(r), QStringList({"PNGf", "PICT"}));
    EXPECT_EQ(QImage::fromData(r.GetData("PNGf")).size(), QSize(7, 3));
    c.SetPicture(QImage());  // an unreadable picture leaves no picture
    // Because this is the writer's second write, it removes nothing, and both earlier flavours
    // remain.
    EXPECT_EQ(ClipboardMBS().ScrapFlavorCount(), 2);
    // A fresh writer's first write replaces everything, so the null picture leaves the clipboard
    // empty.
    Clipboard().SetPicture(QImage());
    EXPECT_EQ(ClipboardMBS().ScrapFlavorCount(), 0);
  }
}
