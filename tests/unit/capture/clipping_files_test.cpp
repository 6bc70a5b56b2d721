// Clipping and internet shortcut files: their resources byte for byte, their codes, and the
// document import reading them back into the flavours they were made from.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/DocumentReader.h"
#include "capture/Clippings.h"
#include "platform/files/Files.h"

namespace {

// fromHex skips characters that are not hex digits, so the blanks only group the bytes for
// reading.
QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

// The style data a text clipping gets when none is given; its 22 bytes are checked below.
const QByteArray kDefaultStyle = hex("0001 00000000 000C 0009 0004 00 00 0009 000000000000");

// Each test gets a fresh temporary folder, and file names a clipping inside it that exists only
// once a test writes it.
class ClippingFile : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  tl::FolderItem file{tmp.filePath("Clipboard 5 Clipping")};

  // The fork's resources in map order.
  std::vector<Clippings::Resource> resources() const {
    std::vector<Clippings::Resource> out;
    // Opens the resource fork; every resource in it must be unnamed, and only type, id and data
    // are compared.
    const auto fork = file.OpenResourceFork();
    for (int i = 0; i < fork->Count(); ++i) {
      EXPECT_TRUE(fork->At(i).name.isEmpty());
      out.push_back({fork->At(i).type, fork->At(i).id, fork->At(i).data});
    }
    return out;
  }

  std::vector<std::pair<QString, QByteArray>> imported() const {
    std::vector<std::pair<QString, QByteArray>> out;
    // With the Option flag false the file is read for its flavours, not its path; only name and
    // data are kept.
    for (const clipdata& f : DocumentReader::read(file, false).flavours) out.emplace_back(f.name, f.data);
    return out;
  }
};

}  // namespace

TEST(ClippingRecords, DragRecordAndDefaultStyleBytes) {
  EXPECT_EQ(Clippings::dragRecord({"styl", "TEXT"}),
            hex("00000001 00000004 00000000 00000002"
                "7374796C 00000100 0000000000000000"
                "54455854 00000100 0000000000000000"));
  // A drag record is 16 header bytes and 16 per type: two types give 48 bytes, one gives 32, with
  // the type at offset 16.
  EXPECT_EQ(Clippings::dragRecord({"PICT"}), hex("00000001 00000004 00000000 00000001 50494354 00000100 0000000000000000"));
  EXPECT_EQ(Clippings::dragRecord({"snd "}).size(), 32);
  EXPECT_EQ(Clippings::dragRecord({"snd "}).mid(16, 4), "snd ");
  EXPECT_EQ(Clippings::defaultStyle(), kDefaultStyle);
  EXPECT_EQ(kDefaultStyle.size(), 22);
}

TEST_F(ClippingFile, TextClippingWithoutStyleData) {
  Clippings::write(file, "textclipping", Clippings::textClipping("abc", std::nullopt));
  // All content goes to the resource fork; the data fork stays empty and only the type and creator
  // codes are set on the file.
  EXPECT_EQ(file.Length(), 0);
  EXPECT_EQ(file.MacType(), "clpt");
  EXPECT_EQ(file.MacCreator(), "drag");
  // Map order is the drag record at 128, then text and style at 256; with no style given the
  // default style is written.
  const std::vector<Clippings::Resource> expected = {
      {"drag", 128, Clippings::dragRecord({"styl", "TEXT"})}, {"TEXT", 256, "abc"}, {"styl", 256, kDefaultStyle}};
  EXPECT_EQ(resources(), expected);
  // The import puts the style data before the text.
  EXPECT_EQ(imported(), (std::vector<std::pair<QString, QByteArray>>{{"styl", kDefaultStyle}, {"TEXT", "abc"}}));
}

TEST_F(ClippingFile, TextClippingKeepsTheClipboardsStyleDataAndTextBytes) {
  // Style runs past the text's end and text bytes that are not UTF-8 are written unchanged; read
  // back, text that is not UTF-8 is taken for Mac OS Roman.
  const QByteArray styl = hex("0002 00000000 000C 0009 0003 01 00 000C 000000000000 00000063 000C 0009 0003 00 00 000C FFFF00000000");
  const QByteArray text("caf\xE9 \x00x", 7);
  Clippings::write(file, "textclipping", Clippings::textClipping(text, styl));
  EXPECT_EQ(resources()[1].data, text);
  EXPECT_EQ(resources()[2].data, styl);
  // The one byte that is not UTF-8 becomes two bytes, so seven bytes come back as eight.
  const QByteArray macRoman("caf\xC3\x88 \x00x", 8);
  EXPECT_EQ(imported(), (std::vector<std::pair<QString, QByteArray>>{{"styl", styl}, {"TEXT", macRoman}}));
}

TEST_F(ClippingFile, PictureAndSoundClippings) {
  const QByteArray pict = hex("0000 0000 0000 0002 0002 0011 02FF 0C00 FFFE 0000 00FF");
  Clippings::write(file, "pictclipping", Clippings::pictureClipping(pict));
  EXPECT_EQ(file.MacType(), "clpp");
  EXPECT_EQ(file.MacCreator(), "drag");
  EXPECT_EQ(resources(), (std::vector<Clippings::Resource>{{"drag", 128, Clippings::dragRecord({"PICT"})}, {"PICT", 256, pict}}));
  EXPECT_EQ(imported(), (std::vector<std::pair<QString, QByteArray>>{{"PICT", pict}}));

  // Written again over the same file: the sound replaces the picture, and no data is still written.
  Clippings::write(file, "soundclipping", Clippings::soundClipping(QByteArray()));
  EXPECT_EQ(file.MacType(), "clps");
  EXPECT_EQ(file.Length(), 0);
  // Empty sound data still gets its resource, and the picture's resources are gone.
  EXPECT_EQ(resources(), (std::vector<Clippings::Resource>{{"drag", 128, Clippings::dragRecord({"snd "})}, {"snd ", 256, {}}}));
  EXPECT_EQ(imported(), (std::vector<std::pair<QString, QByteArray>>{{"snd ", {}}}));
}

TEST_F(ClippingFile, OverAnOldFileTheDataForkIsEmptied) {
  QFile old(file.AbsolutePath());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older document");
  old.close();
  // Writing a clipping over a file that holds data empties that data rather than keeping it beside
  // the resources.
  Clippings::write(file, "textclipping", Clippings::textClipping("new", std::nullopt));
  EXPECT_EQ(file.Length(), 0);
  EXPECT_EQ(resources().size(), 3u);
}

TEST_F(ClippingFile, UnwritableFolderFailsWithAnError) {
  const tl::FolderItem missing = tl::FolderItem(tmp.filePath("no such folder")).Child("x");
  // A parent folder that does not exist makes write throw IOError and leave no file behind.
  EXPECT_THROW(Clippings::write(missing, "textclipping", Clippings::textClipping("x", std::nullopt)), tl::IOError);
  EXPECT_FALSE(missing.Exists());
}

TEST_F(ClippingFile, InternetShortcutLines) {
  const tl::FolderItem url(tmp.filePath("Clipboard 2 Shortcut.url"));
  Clippings::writeInternetShortcut(url, "a b");
  QFile f(url.AbsolutePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each line ends in a single line feed, and the text is written after URL= as given.
  EXPECT_EQ(f.readAll(), "[InternetShortcut]\nURL=a b\n");
  f.close();
  // A shortcut is a plain file: no type code and no resource fork.
  EXPECT_EQ(url.MacType(), "");
  EXPECT_FALSE(url.hasResourceFork());

  // Line breaks and blanks in the text are kept.
  Clippings::writeInternetShortcut(url, " http://x/\ny ✓ ");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "[InternetShortcut]\nURL= http://x/\ny \xE2\x9C\x93 \n");
}
