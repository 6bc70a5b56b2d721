// FolderItem on a real temporary folder: listing, sidecars travelling with their files,
// attributes, streams and resource forks.
#include "platform/files/Files.h"
#include "platform/files/Sidecar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tl;

namespace {

// Gives each test a fresh temporary folder. Its helpers read and write files by name through
// QFile, so FolderItem is checked against the real disk.
class FolderItemTest : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  // Declared after tmp, so the folder already exists when dir is built from its path.
  FolderItem dir{tmp.path()};

  void put(const QString& name, const QByteArray& bytes) {
    QFile f(tmp.path() + '/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray get(const QString& name) {
    QFile f(tmp.path() + '/' + name);
    // A missing file reads as <missing>, which keeps it apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  bool present(const QString& name) { return QFileInfo::exists(tmp.path() + '/' + name); }
  QStringList listing() {
    QStringList names;
    // Item() counts from 1, so the loop runs from 1 to Count().
    for (int i = 1; i <= dir.Count(); ++i) names << dir.Item(i).Name();
    return names;
  }
};

}  // namespace

// Names sort ignoring case, and dot names and ._ sidecars are left out. Item(0) and Item(Count() +
// 1) are null, and a plain file has no children.
TEST_F(FolderItemTest, ListingSkipsSidecarsAndDotNamesAndIgnoresLetterCase) {
  put("b", "1");
  put("A", "2");
  put("c", "3");
  put(".hidden", "");
  put("._b", "");
  ASSERT_TRUE(dir.Child("Sub").CreateAsFolder());
  EXPECT_EQ(listing(), QStringList({"A", "b", "c", "Sub"}));
  EXPECT_FALSE(dir.Item(0));
  EXPECT_FALSE(dir.Item(5));
  EXPECT_EQ(dir.Item(2).AbsolutePath(), tmp.path() + "/b");
  EXPECT_EQ(dir.Child("A").Count(), 0);
}

TEST_F(FolderItemTest, DeleteAndRenameCarryTheSidecar) {
  put("doc", "data");
  FolderItem doc = dir.Child("doc");
  // Setting a type is what creates the ._doc sidecar.
  ASSERT_TRUE(doc.setMacType("WMPL"));
  ASSERT_TRUE(present("._doc"));

  // Rename moves the sidecar too, so the type reads back under the new name.
  ASSERT_TRUE(doc.Rename("Clipboard 1"));
  EXPECT_EQ(doc.Name(), "Clipboard 1");
  EXPECT_FALSE(present("doc"));
  EXPECT_FALSE(present("._doc"));
  EXPECT_EQ(dir.Child("Clipboard 1").MacType(), "WMPL");

  put("other", "x");
  // An existing name makes Rename fail and leaves that file as it was.
  EXPECT_FALSE(doc.Rename("other"));  // no overwriting
  EXPECT_EQ(get("other"), "x");

  put("plain", "p");
  put("._fresh", "stray");  // a sidecar left without its file
  FolderItem plain = dir.Child("plain");
  // A stray sidecar at the new name is removed, so the renamed file does not inherit its
  // attributes.
  ASSERT_TRUE(plain.Rename("fresh"));
  EXPECT_FALSE(present("._fresh"));
  EXPECT_EQ(plain.MacType(), "");

  EXPECT_TRUE(doc.Delete());
  EXPECT_FALSE(present("Clipboard 1"));
  EXPECT_FALSE(present("._Clipboard 1"));
  // A second Delete fails because nothing is left to remove.
  EXPECT_FALSE(doc.Delete());
}

TEST_F(FolderItemTest, FolderDeleteNeedsAnEmptyFolder) {
  FolderItem sub = dir.Child("Sub");
  ASSERT_TRUE(sub.CreateAsFolder());
  // CreateAsFolder succeeds on an existing folder, but Delete fails while the folder holds a file.
  EXPECT_TRUE(sub.CreateAsFolder());  // an existing folder is fine
  put("Sub/f", "");
  EXPECT_FALSE(sub.Delete());
  EXPECT_TRUE(sub.Child("f").Delete());
  EXPECT_TRUE(sub.Delete());
  EXPECT_FALSE(sub.Exists());
}

TEST_F(FolderItemTest, AttributesLiveInTheSidecarAndAnEmptyOneIsRemoved) {
  put("f", "");
  FolderItem f = dir.Child("f");
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.MacType(), "");
  ASSERT_TRUE(f.setMacType("pref"));
  ASSERT_TRUE(f.setMacCreator("ZQ9J"));
  ASSERT_TRUE(f.setVisible(false));
  EXPECT_EQ(f.MacType(), "pref");
  EXPECT_EQ(f.MacCreator(), "ZQ9J");
  EXPECT_FALSE(f.Visible());
  // From offset 38 the sidecar holds the type, the creator and two flag bytes, which are 0x40 0x00
  // once the file is hidden.
  EXPECT_EQ(get("._f").mid(38, 10), QByteArray("prefZQ9J\x40\x00", 10));

  ASSERT_TRUE(f.setVisible(true));
  ASSERT_TRUE(f.setMacType(""));
  ASSERT_TRUE(f.setMacCreator(""));
  // Visible again with both codes empty leaves nothing to record, so the sidecar is deleted.
  EXPECT_FALSE(present("._f"));

  // A dot name is invisible without a sidecar, and setting an attribute on a missing file fails
  // without creating one.
  EXPECT_FALSE(dir.Child(".dot").Visible());
  EXPECT_FALSE(dir.Child("missing").setMacType("TEXT"));
  EXPECT_FALSE(present("._missing"));

  put("._broken", "not an AppleDouble file");
  put("broken", "");
  // An unreadable sidecar reads as having no type.
  EXPECT_EQ(dir.Child("broken").MacType(), "");
  EXPECT_FALSE(dir.Child("broken").setMacType("TEXT"));  // never overwrites what it cannot read
  EXPECT_EQ(get("._broken"), "not an AppleDouble file");
}

TEST_F(FolderItemTest, PathsNamesAndShellPaths) {
  EXPECT_FALSE(FolderItem());
  EXPECT_FALSE(FolderItem().Child("x"));
  // The root has no parent, and an empty name or .. gives a null child. A slash inside a name
  // shows as a colon.
  EXPECT_FALSE(FolderItem("/").Parent());
  EXPECT_EQ(FolderItem("/").Child("tmp").AbsolutePath(), "/tmp");
  EXPECT_FALSE(dir.Child(""));
  EXPECT_FALSE(dir.Child(".."));
  EXPECT_EQ(dir.Child("a/b").Name(), "a:b");
  EXPECT_EQ(dir.Child("x").Parent(), dir);

  // ShellPath backslash-escapes spaces and shell characters and leaves non-ASCII letters alone. A
  // newline switches to single quotes, with an inner quote written as '\''.
  const struct { const char* path; const char* shell; } cases[] = {
      {"/home/u/My File.txt", "/home/u/My\\ File.txt"},
      {"/a/it's (1) & $x", "/a/it\\'s\\ \\(1\\)\\ \\&\\ \\$x"},
      {"/a/Grüße-1_2.clp", "/a/Grüße-1_2.clp"},
      {"/a/line\nbreak's", "'/a/line\nbreak'\\''s'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FolderItem(QString::fromUtf8(c.path)).ShellPath(), QString::fromUtf8(c.shell)) << c.path;
}

TEST_F(FolderItemTest, CreatedFilesReplaceTheOldOnesWithTheirKindsCodes) {
  // Registering the kind gives the created file its type and creator codes.
  FileTypeRegistry::add({"Saved Clipboard", ".clp", "WMPL", "ZQ9J"});
  FolderItem f = dir.Child("Clipboard 2");
  put("Clipboard 2", "old contents");
  ASSERT_TRUE(f.setVisible(false));
  ::chmod(QFile::encodeName(tmp.path() + "/Clipboard 2").constData(), 0640);
  {
    auto out = f.CreateBinaryFile("Saved Clipboard");
    out->Write("\x04");
    // Numbers are written big-endian, so 5.0 becomes 40 14 followed by six zero bytes.
    out->WriteDouble(5.0);
    EXPECT_EQ(get("Clipboard 2"), "old contents");  // untouched until the stream closes
    out->Close();
  }
  // The new bytes appear only after Close and count as a new file, so visibility resets while the
  // old 0640 permissions carry over.
  EXPECT_EQ(get("Clipboard 2"), QByteArray("\x04\x40\x14\0\0\0\0\0\0", 9));
  EXPECT_EQ(f.MacType(), "WMPL");
  EXPECT_EQ(f.MacCreator(), "ZQ9J");
  EXPECT_TRUE(f.Visible());  // a new file
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(f.AbsolutePath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions

  // The stream is never closed explicitly, yet its line is on disk once the temporary is
  // destroyed. With no kind, the sidecar from the binary write goes away.
  f.CreateTextFile()->WriteLine("[InternetShortcut]");
  EXPECT_EQ(get("Clipboard 2"), "[InternetShortcut]\n");
  EXPECT_FALSE(present("._Clipboard 2"));  // no kind, no codes
  // Only the file remains, with no temporary file left beside it.
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary file left
}

TEST_F(FolderItemTest, WritingIntoAMissingFolderThrowsAndLeavesNothing) {
  FolderItem f = dir.Child("nowhere").Child("file");
  // Each stream opener and writeFileAtomically throw IOError when the parent folder is missing,
  // and the message names the path.
  EXPECT_THROW(f.CreateBinaryFile(), IOError);
  EXPECT_THROW(f.CreateTextFile(), IOError);
  EXPECT_THROW(f.OpenAsBinaryFile(), IOError);
  EXPECT_THROW(f.OpenResourceFork(), IOError);
  EXPECT_THROW(writeFileAtomically(f.AbsolutePath(), "x"), IOError);
  try {
    writeFileAtomically(f.AbsolutePath(), "x");
  } catch (const IOError& e) {
    EXPECT_NE(QString::fromUtf8(e.what()).indexOf(f.AbsolutePath()), -1) << e.what();
  }
  // A null item cannot create a file either.
  EXPECT_THROW(FolderItem().CreateBinaryFile(), IOError);
}

TEST_F(FolderItemTest, AtomicWriteFollowsASymbolicLink) {
  put("real", "old");
  ASSERT_TRUE(QFile::link(tmp.path() + "/real", tmp.path() + "/link"));
  // Writing through a link replaces the target's contents and leaves the link a link.
  writeFileAtomically(tmp.path() + "/link", "new");
  EXPECT_TRUE(QFileInfo(tmp.path() + "/link").isSymLink());
  EXPECT_EQ(get("real"), "new");
}

TEST_F(FolderItemTest, BinaryStreamReadsBigEndianAndStopsAtTheEnd) {
  // 14 bytes: a double, a 32-bit and a 16-bit integer, which read big-endian as 5.0, 0x00000102 =
  // 258 and 0xfffe = −2.
  QByteArray bytes = QByteArray::fromHex("4014000000000000 00000102 fffe");
  put("b", bytes);
  auto in = dir.Child("b").OpenAsBinaryFile();
  EXPECT_EQ(in->Length(), 14);
  EXPECT_EQ(in->ReadDouble(), 5.0);
  EXPECT_EQ(in->ReadInt32(), 258);
  EXPECT_EQ(in->ReadInt16(), -2);
  EXPECT_TRUE(in->EndOfFile());
  // Reading past the end gives 0 instead of throwing.
  EXPECT_EQ(in->ReadDouble(), 0.0);
  in->setPosition(12);
  EXPECT_EQ(in->Read(qint64(1) << 40), QByteArray::fromHex("fffe"));  // never more than is left
  // A stream opened for reading refuses writes with IOError.
  EXPECT_THROW(in->Write("x"), IOError);

  in->setPosition(0);
  // With LittleEndian set, the bytes 40 14 read as 0x1440.
  in->LittleEndian = true;
  EXPECT_EQ(in->ReadInt16(), 0x1440);
}

TEST_F(FolderItemTest, TextInputTakesEveryLineEnd) {
  // CR, CRLF and LF all end a line, and the last line needs no end.
  put("t", QByteArray("one\rtwo\r\nthree\nfour"));
  auto in = dir.Child("t").OpenAsTextFile();
  QStringList lines;
  while (!in->EndOfFile()) lines << in->ReadLine();
  EXPECT_EQ(lines, QStringList({"one", "two", "three", "four"}));
}

TEST_F(FolderItemTest, ResourceForkRoundTripThroughTheSidecar) {
  FileTypeRegistry::add({"textclipping", "", "clpt", "drag"});
  FolderItem clip = dir.Child("Clipboard 5 Clipping");
  clip.CreateTextFile()->Close();
  {
    // The fork goes into the sidecar together with the kind's codes. The data fork stays empty,
    // and the listing shows only the file.
    auto fork = clip.CreateResourceFork("textclipping");
    fork->AddResource(QByteArray(48, '\0'), "drag", 128, "");
    fork->AddResource("abc", "TEXT", 256, "");
    fork->AddResource("styl data", "styl", 256, "");
    fork->Close();
  }
  EXPECT_EQ(clip.Length(), 0);
  EXPECT_EQ(clip.MacType(), "clpt");
  EXPECT_EQ(clip.MacCreator(), "drag");
  EXPECT_EQ(listing(), QStringList({"Clipboard 5 Clipping"}));

  auto fork = clip.OpenResourceFork();
  // Resources keep the order they were added in, and an absent type and ID gives empty data.
  ASSERT_EQ(fork->Count(), 3);
  EXPECT_EQ(fork->At(0).type, "drag");
  EXPECT_EQ(fork->GetResource("TEXT", 256), "abc");
  EXPECT_EQ(fork->GetResource("styl", 256), "styl data");
  EXPECT_EQ(fork->GetResource("PICT", 256), "");

  // Adding under an existing type and ID replaces the data in place.
  fork->AddResource("xyz", "TEXT", 256, "");
  fork->Close();
  // After Close and reopening there are still three entries, with TEXT still second and now
  // holding xyz.
  auto again = clip.OpenResourceFork();
  EXPECT_EQ(again->Count(), 3);
  EXPECT_EQ(again->At(1).data, "xyz");

  // Setting other attributes keeps the fork.
  ASSERT_TRUE(clip.setVisible(false));
  EXPECT_EQ(clip.OpenResourceFork()->GetResource("TEXT", 256), "xyz");
}

TEST_F(FolderItemTest, OpeningAMissingOrDamagedForkThrows) {
  put("plain", "data");
  // A file without a sidecar has no fork to open.
  EXPECT_THROW(dir.Child("plain").OpenResourceFork(), IOError);

  AppleDouble side;
  // A sidecar whose fork is 300 bytes of 0xff is damaged, so opening it throws.
  side.resourceFork = QByteArray(300, '\xff');
  put("._damaged", side.serialize());
  put("damaged", "");
  EXPECT_THROW(dir.Child("damaged").OpenResourceFork(), IOError);
}

TEST(SpecialFolders, PreferencesFolderFollowsXdgConfigHome) {
  QTemporaryDir tmp;
  // The environment is process-wide, so the old values are saved first and put back at the end.
  const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME"), oldHome = qgetenv("HOME");
  qputenv("XDG_CONFIG_HOME", (tmp.path() + "/cfg").toUtf8());
  // An absolute XDG_CONFIG_HOME is used and created when missing. A relative one is ignored in
  // favour of HOME/.config.
  EXPECT_EQ(PreferencesFolder().AbsolutePath(), tmp.path() + "/cfg");
  EXPECT_TRUE(PreferencesFolder().Directory());  // created when missing

  qputenv("XDG_CONFIG_HOME", "relative/ignored");
  qputenv("HOME", tmp.path().toUtf8());
  EXPECT_EQ(PreferencesFolder().AbsolutePath(), tmp.path() + "/.config");
  EXPECT_TRUE(TemporaryFolder().Directory());
  qputenv("XDG_CONFIG_HOME", oldXdg);
  qputenv("HOME", oldHome);
}
