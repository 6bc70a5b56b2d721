// Reading opened files into clipboard content: the choice of branch, the text reader, and each
// branch on real files, damaged ones included.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sys/stat.h>

#include "app/DocumentReader.h"
#include "capture/SavedClipboard.h"
#include "capture/SavedClipboardHeader.h"
#include "platform/files/ContentType.h"
#include "platform/files/Files.h"
#include "platform/files/Sidecar.h"

using DocumentReader::Branch;

namespace {

// Each test gets a fresh temporary folder; dir is that folder as a FolderItem, and files made with
// put or clipping live in it.
class DocumentRead : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  tl::FolderItem dir{tmp.path()};

  // Writes the bytes as a file in the folder; type and creator codes are set only when given, so
  // an empty code leaves the file with none.
  tl::FolderItem put(const QString& name, const QByteArray& bytes, const QString& type = {}, const QString& creator = {}) {
    QFile f(tmp.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const tl::FolderItem item = dir.Child(name);
    if (!type.isEmpty()) {
      EXPECT_TRUE(item.setMacType(type));
    }
    if (!creator.isEmpty()) {
      EXPECT_TRUE(item.setMacCreator(creator));
    }
    return item;
  }

  // Builds a clipping: an empty data fork and a resource fork holding a 32-byte zeroed drag
  // resource at 128, then each given resource at 256; the fork is closed before the codes are set,
  // and the creator is always drag.
  tl::FolderItem clipping(const QString& name, const QString& type, const QList<std::pair<QString, QByteArray>>& resources) {
    const tl::FolderItem item = put(name, {});
    auto fork = item.CreateResourceFork();
    fork->AddResource(QByteArray(32, '\0'), "drag", 128, {});
    for (const auto& [resType, data] : resources) fork->AddResource(data, resType, 256, {});
    fork->Close();
    EXPECT_TRUE(item.setMacType(type));
    EXPECT_TRUE(item.setMacCreator("drag"));
    return item;
  }

  // Encodes a 3 by 2 image of one colour in the named format in memory, for tests that check the
  // size read back.
  static QByteArray image(const char* format) {
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
  }

  static std::vector<std::pair<QString, QByteArray>> flavours(const DocumentReader::Content& c) {
    std::vector<std::pair<QString, QByteArray>> out;
    for (const clipdata& f : c.flavours) out.emplace_back(f.name, f.data);
    return out;
  }
};

using Flavours = std::vector<std::pair<QString, QByteArray>>;

}  // namespace

TEST(DocumentBranch, FirstMatchingTestOfTheTableWins) {
  // Each case gives the Option flag, creator, type and name; codes and name endings are compared
  // without regard to case, so zq9j and wmpl pick the same branch as ZQ9J and WMPL, and a name
  // counts only by its last four characters, which is why photo.jpeg, notes.txt and png fall
  // through to ShellPath.
  const struct {
    bool option;
    const char *creator, *type, *name;
    Branch expected;
  } cases[] = {
      {true, "ZQ9J", "WMPL", "doc", Branch::ShellPath},
      {false, "ZQ9J", "WMPL", "doc", Branch::SavedClipboard},
      {false, "zq9j", "wmpl", "doc", Branch::SavedClipboard},
      {false, "R*ch", "WMPL", "doc", Branch::ShellPath},  // the creator is needed too
      {false, "", "", "Clipboard 1.clp", Branch::ShellPath},  // the extension alone is not enough
      {false, "drag", "ilht", "x", Branch::InternetLocation},
      {false, "MACS", "clpt", "x", Branch::TextClipping},
      {false, "DRAG", "CLPP", "x", Branch::PictureClipping},
      {false, "drag", "clps", "x", Branch::SoundClipping},
      {false, "ttxt", "clpt", "x", Branch::ShellPath},  // a clipping type without its creator
      {false, "ttxt", "clpp", "x.gif", Branch::Picture},
      {true, "drag", "clpt", "x", Branch::ShellPath},
      {false, "", "PICT", "x", Branch::Picture},
      {false, "", "", "photo.jpg", Branch::Picture},
      {false, "", "", "PHOTO.JPG", Branch::Picture},
      {false, "", "", "photo.jpeg", Branch::ShellPath},  // the last four characters differ
      {false, "", "TEXT", "photo.jpg", Branch::Picture},  // pictures are tested before text
      {false, "", "GIFf", "anything", Branch::Picture},
      {false, "", "PDF ", "x", Branch::Picture},
      {false, "", "PDF", "x", Branch::ShellPath},
      {false, "", "", "a.psd", Branch::Picture},
      {false, "", "", "a.tif", Branch::Picture},
      {false, "", "", "a.png", Branch::Picture},
      {false, "", "8BPS", "x", Branch::Picture},
      {false, "", "TEXT", "notes", Branch::Text},
      {false, "", "text", "notes", Branch::Text},
      {true, "", "TEXT", "notes", Branch::ShellPath},
      {false, "", "", "notes.txt", Branch::ShellPath},
      {false, "", "", "", Branch::ShellPath},
      {false, "", "", "png", Branch::ShellPath},
  };
  // The Option flag turns a saved clipboard, a clipping and a text file into ShellPath; a clipping
  // type with another creator falls on to later rules, as x.gif becomes a picture.
  for (const auto& c : cases)
    EXPECT_EQ(DocumentReader::choose(c.option, c.creator, c.type, c.name), c.expected)
        << c.option << " " << c.creator << " " << c.type << " " << c.name;
}

TEST(DocumentText, EveryLineEndsInACarriageReturn) {
  // LF, CRLF and CR each end a line and every line gets one CR, so a final line without a break
  // gains one, while \n\r is two empty lines rather than one break.
  const struct {
    QByteArray file;
    QString text;
  } cases[] = {
      {"", ""},
      {"one\ntwo", "one\rtwo\r"},
      {"one\ntwo\n", "one\rtwo\r"},
      {"one\r\ntwo\rthree\n\nfour", "one\rtwo\rthree\r\rfour\r"},
      {"\n", "\r"},
      {"\r\n\r\n", "\r\r"},
      {"\n\r", "\r\r"},
      {"\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F" "e\n", QString::fromUtf8("grüße\r")},
      {"\xEF\xBB\xBF", ""},
      // A line that is not UTF-8 is Latin-1; the other lines stay UTF-8.
      {"caf\xE9\nna\xC3\xAFve\n", QString::fromUtf8("café\rnaïve\r")},
      {QByteArray("a\0b", 3), QString::fromLatin1("a\0b\r", 4)},
  };
  // A leading UTF-8 byte order mark is dropped, each line is decoded on its own, and a NUL byte is
  // kept as a character.
  for (const auto& c : cases) EXPECT_EQ(DocumentReader::textOfLines(c.file), c.text) << c.file.toHex().constData();
}

// writeFile stores the records after the saved clipboard header, and read without the Option flag
// gives them back as Flavours content.
TEST_F(DocumentRead, SavedClipboardGivesItsRecordsInFileOrder) {
  const std::vector<clipdata> saved = {{"utxt", QByteArray("h\0i\0", 4)}, {"TEXT", "hi"}, {"styl", ""}};
  const tl::FolderItem doc = dir.Child("Clipboard 4");
  SavedClipboard::writeFile(doc, saved);
  const DocumentReader::Content c = DocumentReader::read(doc, false);
  EXPECT_EQ(c.kind, DocumentReader::Content::Flavours);
  // Records come back in the order written, an empty styl included.
  EXPECT_EQ(flavours(c), Flavours({{"utxt", QByteArray("h\0i\0", 4)}, {"TEXT", "hi"}, {"styl", ""}}));

  // Header only: nothing for the clipboard, and nothing wrong.
  const DocumentReader::Content empty = DocumentReader::read(put("empty", SavedClipboard::header(), "WMPL", "ZQ9J"), false);
  EXPECT_TRUE(empty.flavours.empty());
  EXPECT_FALSE(empty.damaged);
  // Damaged: the whole records before the damage; with none, refused, the clipboard stays as it was.
  const QByteArray whole = SavedClipboard::write(std::vector<clipdata>{{"TEXT", "ok"}});
  // Each tail is appended after one whole TEXT record, so the read keeps that record and marks the
  // content damaged.
  for (const QByteArray& tail : {QByteArray::fromHex("7FEFFFFFFFFFFFFF") + "PICT" + "tiny", QByteArray("\r\n")}) {
    const DocumentReader::Content damaged = DocumentReader::read(put("damaged", whole + tail, "WMPL", "ZQ9J"), false);
    EXPECT_TRUE(damaged.damaged);
    EXPECT_EQ(flavours(damaged), Flavours({{"TEXT", "ok"}}));
    // The same tail right after the header leaves no whole record, and the read throws instead of
    // giving an empty clipboard.
    EXPECT_THROW(DocumentReader::read(put("all damaged", SavedClipboard::header() + tail, "WMPL", "ZQ9J"), false),
                 tl::IOError);
  }
  // With the Option key down: its path.
  const DocumentReader::Content path = DocumentReader::read(doc, true);
  EXPECT_EQ(path.kind, DocumentReader::Content::Text);
  // The path comes back as Text content, not as flavours.
  EXPECT_EQ(path.text, doc.ShellPath());
}

TEST_F(DocumentRead, ClippingsGiveTheirResources256InTheImportOrder) {
  const tl::FolderItem text = clipping("t", "clpt", {{"TEXT", "abc"}, {"styl", QByteArray(22, '\x09')}});
  // The text clipping's style comes before its text, though the fork holds them the other way
  // round.
  EXPECT_EQ(flavours(DocumentReader::read(text, false)), Flavours({{"styl", QByteArray(22, '\x09')}, {"TEXT", "abc"}}));
  const tl::FolderItem pict = clipping("p", "clpp", {{"PICT", "pict bytes"}});
  EXPECT_EQ(flavours(DocumentReader::read(pict, false)), Flavours({{"PICT", "pict bytes"}}));
  const tl::FolderItem sound = clipping("s", "clps", {});  // a missing resource gives empty data
  EXPECT_EQ(flavours(DocumentReader::read(sound, false)), Flavours({{"snd ", ""}}));
  const tl::FolderItem location = clipping("l", "ilht", {{"TEXT", "https://example.org/"}, {"url ", "x"}});
  // An internet location gives only its TEXT resource; the url resource is left out.
  EXPECT_EQ(flavours(DocumentReader::read(location, false)), Flavours({{"TEXT", "https://example.org/"}}));
}

TEST_F(DocumentRead, ClippingTextThatIsNotUtf8IsMacRoman) {
  const struct { const char* what; QByteArray resource; QByteArray clipboard; } cases[] = {
      {"accents of a Mac", "Caf\x8E \x87 la cr\x8Fme", "Caf\xC3\xA9 \xC3\xA1 la cr\xC3\xA8me"},
      {"quotes, euro, ligature", "\xD2x\xD3 \xDB \xDE", "\xE2\x80\x9Cx\xE2\x80\x9D \xE2\x82\xAC \xEF\xAC\x81"},
      {"valid UTF-8 stays", "Caf\xC3\xA9", "Caf\xC3\xA9"},
      {"plain ASCII", "abc", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const tl::FolderItem text = clipping("mac", "clpt", {{"TEXT", c.resource}});
    // back() takes TEXT, the last flavour of a text clipping, whatever comes before it.
    EXPECT_EQ(flavours(DocumentReader::read(text, false)).back(), Flavours::value_type("TEXT", c.clipboard));
    const tl::FolderItem location = clipping("loc", "ilht", {{"TEXT", c.resource}});
    // Internet locations convert their text the same way.
    EXPECT_EQ(flavours(DocumentReader::read(location, false)), Flavours({{"TEXT", c.clipboard}}));
  }
}

TEST_F(DocumentRead, ClippingWithoutOrWithABrokenForkIsNotRead) {
  // A clipping's codes with no resource fork at all make the read throw.
  EXPECT_THROW(DocumentReader::read(put("bare", {}, "clpt", "drag"), false), tl::IOError);

  const tl::FolderItem broken = clipping("broken", "clpt", {{"TEXT", "abc"}});
  // Point the fork's map offset far past its end; the sidecar itself stays well-formed.
  std::optional<tl::AppleDouble> side = tl::readSidecar(broken.AbsolutePath());
  ASSERT_TRUE(side && side->resourceFork);
  QByteArray fork = *side->resourceFork;
  fork[4] = char(0x7F);
  side->resourceFork = fork;
  tl::writeSidecar(broken.AbsolutePath(), *side);
  // The codes still name a text clipping, so the failure must come from reading the damaged fork.
  ASSERT_EQ(broken.MacType(), "clpt");
  EXPECT_THROW(DocumentReader::read(broken, false), tl::IOError);
}

TEST_F(DocumentRead, PicturesAreReadByContentAndUnreadableOnesRefused) {
  for (const char* format : {"PNG", "JPEG"}) {
    // Each picture gets an extension the branch table knows, so the name picks the Picture branch
    // and the bytes are then decoded.
    const tl::FolderItem file = put(QStringLiteral("shot.%1").arg(format == QByteArray("PNG") ? "png" : "jpg"), image(format));
    const DocumentReader::Content c = DocumentReader::read(file, false);
    EXPECT_EQ(c.kind, DocumentReader::Content::Picture) << format;
    EXPECT_EQ(c.picture.size(), QSize(3, 2)) << format;
  }
  // With no extension, the PNGf type code alone picks the Picture branch.
  EXPECT_EQ(DocumentReader::read(put("typed", image("PNG"), "PNGf"), false).picture.size(), QSize(3, 2));
  // A picture file that is empty or does not decode throws instead of giving an empty picture.
  EXPECT_THROW(DocumentReader::read(put("zero.png", {}), false), tl::IOError);
  EXPECT_THROW(DocumentReader::read(put("noise.gif", "not a picture at all"), false), tl::IOError);
}

TEST_F(DocumentRead, TextFilesGiveTheirLinesAndOtherFilesTheirPath) {
  const DocumentReader::Content text = DocumentReader::read(put("notes", "one\r\ntwo", "TEXT"), false);
  EXPECT_EQ(text.kind, DocumentReader::Content::Text);
  // CRLF becomes CR and the final line gains its CR, as in textOfLines.
  EXPECT_EQ(text.text, "one\rtwo\r");

  const tl::FolderItem other = put("my file (1).bin", "\x01\x02");
  const DocumentReader::Content path = DocumentReader::read(other, false);
  EXPECT_EQ(path.kind, DocumentReader::Content::Text);
  EXPECT_EQ(path.text, other.ShellPath());
  // The shell path escapes blanks and parentheses with backslashes.
  EXPECT_TRUE(path.text.endsWith("my\\ file\\ \\(1\\).bin"));
  // A folder is any other file too.
  ASSERT_TRUE(dir.Child("folder").CreateAsFolder());
  EXPECT_EQ(DocumentReader::read(dir.Child("folder"), false).text, dir.Child("folder").ShellPath());
}

// startsLikeDocument looks at the header and the first record only: its length must be a whole,
// non-negative number that fits in the bytes given, and its type must hold no control character.
TEST(SavedClipboardHeader, TellsADocumentByItsHeaderAndFirstRecord) {
  const QByteArray text = SavedClipboard::write(std::vector<clipdata>{{"TEXT", "hi"}, {"HTML", "<b>"}});
  // Builds the header and a first record whose length is the double's bits written most
  // significant byte first, followed by the type.
  const auto record = [](double length, const QByteArray& type) {
    QByteArray bytes = SavedClipboard::header();
    const auto bits = std::bit_cast<uint64_t>(length);
    for (int shift = 56; shift >= 0; shift -= 8) bytes.append(char(bits >> shift));
    return bytes + type;
  };
  const struct {
    const char* what;
    QByteArray bytes;
    bool document;
  } cases[] = {
      {"a written document", text, true},
      {"an empty first flavour", record(0, "styl"), true},
      {"a first flavour running to the end", record(3, "TEXT") + "abc", true},
      {"the header alone", SavedClipboard::header(), false},
      {"a first record cut short", text.left(20), false},
      {"a length past the end", record(4, "TEXT") + "abc", false},
      {"a negative length", record(-1, "TEXT") + "a", false},
      {"a fractional length", record(0.5, "TEXT") + "a", false},
      {"a length that is not a number", record(std::nan(""), "TEXT"), false},
      {"a control character in the type", record(0, QByteArray("TE\nT")), false},
      {"another first byte", "\x05" + text.mid(1), false},
      {"a tab among the blanks", text.left(5) + "\t" + text.mid(6), false},
      {"plain text", "just some text in a file", false},
  };
  // The whole byte count is passed, so a first record is judged against the real end of the data.
  for (const auto& c : cases) EXPECT_EQ(SavedClipboard::startsLikeDocument(c.bytes, c.bytes.size()), c.document) << c.what;
}

TEST_F(DocumentRead, FileWithoutCodesIsReadAsASavedClipboardByItsBytes) {
  const QByteArray doc = SavedClipboard::write(std::vector<clipdata>{{"TEXT", "kept"}});
  // put without codes leaves the file with no type or creator, so the branch falls back on the
  // bytes; a typed file keeps the branch its codes pick.
  const struct {
    const char* what;
    tl::FolderItem file;
    Branch branch;
  } cases[] = {
      {"no sidecar", put("lost sidecar", doc), Branch::SavedClipboard},
      {"a damaged sidecar", put("damaged sidecar", doc), Branch::SavedClipboard},
      {"codes of another kind win", put("typed text", doc, "TEXT"), Branch::Text},
      {"not a document", put("plain", "plain text"), Branch::Text},
  };
  // A sidecar named with the ._ prefix before the file's name, filled with bytes that are not
  // AppleDouble, so no codes can be read from it.
  QFile side(tmp.filePath("._damaged sidecar"));
  ASSERT_TRUE(side.open(QIODevice::WriteOnly));
  side.write("not an AppleDouble file");
  side.close();
  for (const auto& c : cases) {
    const DocumentReader::Content content = DocumentReader::read(c.file, false);
    EXPECT_EQ(content.branch, c.branch) << c.what;
    if (c.branch == Branch::SavedClipboard) {
      EXPECT_EQ(flavours(content), Flavours({{"TEXT", "kept"}})) << c.what;
    }
  }
  // With the Option key down the path, as for any document.
  EXPECT_EQ(DocumentReader::read(dir.Child("lost sidecar"), true).branch, Branch::ShellPath);
}

TEST_F(DocumentRead, FileWithoutCodesTakesTheTypeOfItsContentType) {
  const QByteArray doc = SavedClipboard::write(std::vector<clipdata>{{"TEXT", "saved"}});
  // Files with no codes take a branch from their content type, found by name or by bytes, and
  // sidecar codes come before it.
  const struct {
    const char* what;
    tl::FolderItem file;
    Branch branch;
    QString text;  // for text
  } cases[] = {
      {"a text file", put("notes.txt", "first\nsecond\n"), Branch::Text, "first\rsecond\r"},
      {"an empty text file", put("empty.txt", {}), Branch::Text, ""},
      {"text known by its bytes", put("README", "just a few words\n"), Branch::Text, "just a few words\r"},
      {"a type that inherits text", put("run.sh", "#!/bin/sh\necho hi\n"), Branch::Text, "#!/bin/sh\recho hi\r"},
      {"a picture known by its bytes", put("screenshot", image("PNG")), Branch::Picture, {}},
      {"a picture ending the name test misses", put("photo.jpeg", image("JPEG")), Branch::Picture, {}},
      {"codes in a sidecar come first", put("typed.txt", "words", "BINA", "ttxt"), Branch::ShellPath, {}},
      {"a saved clipboard is told by its first bytes", put("saved.txt", doc), Branch::SavedClipboard, {}},
      {"binary data", put("data.bin", QByteArray("\x00\x01\x02", 3)), Branch::ShellPath, {}},
  };
  // typed.txt shows sidecar codes beating its .txt name, and saved.txt shows the saved clipboard
  // byte test beating it.
  for (const auto& c : cases) {
    const DocumentReader::Content content = DocumentReader::read(c.file, false);
    EXPECT_EQ(content.branch, c.branch) << c.what;
    if (c.branch == Branch::Text) {
      EXPECT_EQ(content.text, c.text) << c.what;
    }
  }
  // The Option key still gives the path.
  EXPECT_EQ(DocumentReader::read(dir.Child("notes.txt"), true).text, dir.Child("notes.txt").ShellPath());
}

TEST(ContentTypeCode, TextAndItsInheritorsAreTextPicturesTheirImportCodes) {
  // Text types and types that inherit from text map to TEXT, the listed picture types to their own
  // codes, and any other or unknown type to an empty code.
  const struct {
    const char* mime;
    const char* code;
  } cases[] = {
      {"text/plain", "TEXT"},          {"text/x-csrc", "TEXT"},   {"text/html", "TEXT"},
      {"application/x-shellscript", "TEXT"}, {"text/csv", "TEXT"},
      {"image/jpeg", "JPEG"},          {"image/png", "PNGf"},     {"image/gif", "GIFf"},
      {"image/tiff", "TIFF"},          {"application/pdf", "PDF "}, {"image/x-pict", "PICT"},
      {"image/vnd.adobe.photoshop", "8BPS"}, {"image/x-psd", "8BPS"},  // an alias
      {"application/octet-stream", ""}, {"image/webp", ""},        {"inode/directory", ""},
      {"no/such-type", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tl::typeCodeOfContentType(c.mime), QLatin1String(c.code)) << c.mime;
}

TEST_F(DocumentRead, PipeIsRefusedWithoutBeingOpened) {
  const QString pipe = tmp.filePath("pipe");
  // mkfifo makes a named pipe in the folder; the read must reject it by its kind with
  // NotAFileOrFolder.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // Opening it for reading would block this test forever.
  EXPECT_THROW(DocumentReader::read(tl::FolderItem(pipe), false), DocumentReader::NotAFileOrFolder);
  // The saved clipboard byte test also rejects the pipe.
  EXPECT_FALSE(SavedClipboard::looksLikeDocument(tl::FolderItem(pipe)));
}
