// The preferences file: byte layout, reading odd files, the marker and the file's attributes.
#include "platform/files/FolderItem.h"
#include "platform/files/IOError.h"
#include "prefs/PrefFileFormat.h"
#include "prefs/PreferencesItem.h"
#include "prefs_fixture.h"

#include <QDir>
#include <csignal>
#include <iterator>
#include <sys/resource.h>

namespace {

// Name of the preferences file, read and written by each test.
const QString kFile = "Tamberlocke Preferences";

QByteArray scrambled(const QByteArray& text) { return PrefFileFormat::scramble(text); }

// Fields scrambled one by one, each followed by a carriage return.
QByteArray fileOf(const QList<QByteArray>& fields) {
  QByteArray out;
  for (const QByteArray& f : fields) out += scrambled(f) + '\r';
  return out;
}

// Starts at 1, leaving out slot 0 of the name and value lists, so only read or set entries appear
// as name=value.
QStringList entries(const PreferencesItem& p) {
  QStringList out;
  for (qsizetype i = 1; i < p.prefNames.size(); ++i) out << p.prefNames[i] + '=' + p.prefItems[i];
  return out;
}

class PrefFileTest : public PrefsTest {
 protected:
  // A new item that has read the preferences file in the test folder.
  std::unique_ptr<PreferencesItem> open() {
    auto p = std::make_unique<PreferencesItem>();
    p->InitPrefFile(kFile);
    return p;
  }
};

}  // namespace

TEST(PrefScramble, ShiftsEachByteAndWrapsBy255) {
  // Each byte gains 77 and wraps by 255: 179 + 77 = 256 becomes 1. 255 wraps to 77 like 0, so it
  // cannot be unscrambled back and is left out.
  const struct { int in, out; } cases[] = {{0, 77}, {'A', 142}, {178, 255}, {179, 1}, {191, 13}, {255, 77}};
  for (const auto& c : cases) {
    EXPECT_EQ(uint8_t(PrefFileFormat::scramble(QByteArray(1, char(c.in)))[0]), c.out) << c.in;
    if (c.in != 255) {
      EXPECT_EQ(uint8_t(PrefFileFormat::unscramble(QByteArray(1, char(c.out)))[0]), c.in) << c.in;
    }
  }
  // Going back, 0 − 77 + 255 = 178.
  EXPECT_EQ(uint8_t(PrefFileFormat::unscramble(QByteArray(1, '\0'))[0]), 178);
  // No printable character scrambles to a carriage return, so carriage returns can separate
  // fields.
  for (int c = 32; c <= 126; ++c) EXPECT_NE(PrefFileFormat::scramble(QByteArray(1, char(c)))[0], '\r') << c;
}

TEST_F(PrefFileTest, TwoEntriesMakeThirtyBytes) {
  auto p = open();
  p->SetPrefString("HotKeyText", "cmd c");
  p->SetPrefString("HotKeyFlag", "1");
  p->WritePrefFile();
  // Name, return, value, return for both entries: 10 + 1 + 5 + 1 + 10 + 1 + 1 + 1 = 30 bytes.
  EXPECT_EQ(read(kFile), QByteArray::fromHex("95bcc198b2c6a1b2c5c10d b0bab16db00d 95bcc198b2c693b9aeb40d 7e0d"));
}

TEST_F(PrefFileTest, ReadingBackAddsOneEmptyEntryThatIsNeverWritten) {
  auto p = open();
  p->SetPrefString("HotKeyText", "cmd sht <space>");
  p->SetPrefString("Empty", "");
  p->SetPrefString("", "never written");
  p->SetPrefString("HotKeyFlag", "1");
  p->WritePrefFile();
  const QByteArray first = read(kFile);
  // Three entries of name and value give six carriage returns; the entry with an empty name is not
  // written.
  EXPECT_EQ(first.count('\r'), 6);
  EXPECT_TRUE(first.endsWith('\r'));

  auto q = open();
  // Reading a file that ends in a carriage return adds one empty entry at the end.
  EXPECT_EQ(entries(*q), QStringList({"HotKeyText=cmd sht <space>", "Empty=", "HotKeyFlag=1", "="}));
  q->SetPrefString("Later", "x");  // appended after the empty entry, written after the loaded ones
  q->DeletePref("Later");
  q->WritePrefFile();
  // An entry set then deleted leaves no trace, and the added empty entry is not written, so the
  // file matches byte for byte.
  EXPECT_EQ(read(kFile), first);
}

TEST_F(PrefFileTest, OddFilesReadFieldByField) {
  const QByteArray name = scrambled("Name"), value = scrambled("Value"), last = scrambled("Last");
  const struct { QByteArray file; QStringList entries; } cases[] = {
      {name + '\r' + value + '\r' + last, {"Name=Value", "Last="}},            // no final carriage return
      {"\r\r" + name + '\r' + value + '\r', {"=", "Name=Value", "="}},          // two leading carriage returns
      {name + '\r' + value + '\r' + name + "\r2\r", {"Name=Value", QString("Name=") + QChar(0xE4), "="}},
      {"", {}},
  };
  for (const auto& c : cases) {
    write(kFile, c.file);
    auto p = open();
    EXPECT_EQ(entries(*p), c.entries) << c.file.toHex().constData();
  }

  write(kFile, "\r\r" + name + '\r' + value + '\r');
  auto p = open();
  p->WritePrefFile();
  // Writing drops the leading empty entry and keeps the rest.
  EXPECT_EQ(read(kFile), name + '\r' + value + '\r');  // the leading empty entry is dropped
}

TEST_F(PrefFileTest, DuplicateNamesAreKeptAndTheFirstAnswers) {
  write(kFile, fileOf({"A", "1", "a", "2"}));
  auto p = open();
  // A and a count as one name here; the first entry answers, and both are written back unchanged.
  EXPECT_EQ(p->GetPrefNumber("A", 0), 1);
  p->WritePrefFile();
  EXPECT_EQ(read(kFile), fileOf({"A", "1", "a", "2"}));
}

TEST_F(PrefFileTest, EveryOneByteCharacterRoundTrips) {
  auto p = open();
  // 191 is left out because it scrambles to 191 + 77 − 255 = 13, a carriage return, and would
  // split the field.
  QString plain;  // stored byte for byte
  for (int c = 1; c <= 254; ++c)
    if (c != 191) plain += QChar(c);
  // 191 and 255, which scramble to a carriage return and to the same byte as 0, must be stored
  // escaped.
  const QString all = plain + QChar(191) + QChar(255);  // stored escaped
  p->SetPrefString("Plain", plain);
  p->SetPrefString("All", all);
  p->WritePrefFile();
  EXPECT_TRUE(read(kFile).contains(PrefFileFormat::scramble(plain.toLatin1())));
  auto q = open();
  EXPECT_EQ(q->GetPrefString("Plain", ""), plain);
  EXPECT_EQ(q->GetPrefString("All", ""), all);
}

TEST_F(PrefFileTest, AFileWithoutTheEscapeReadsAsBefore) {
  // A byte 255 stored as it is (an older file) still reads back as byte 0.
  write(kFile, fileOf({"Max", QByteArray("a\xFF" "b"), "Plain", "cmd c"}));
  auto p = open();
  // The unescaped 255 reads back as 0, since both scramble to the same byte.
  EXPECT_EQ(p->GetPrefString("Max", ""), QString("a") + QChar(0) + "b");
  EXPECT_EQ(p->GetPrefString("Plain", ""), "cmd c");
}

TEST_F(PrefFileTest, TextsTheBytesCannotCarryRoundTripWithoutShiftingLaterEntries) {
  const QString texts[] = {QString::fromUtf8("cmd й"),
                           QString::fromUtf8("cmd ¿"),
                           QString::fromUtf8("€ 😀"),
                           QString(QChar(255)) + "x",
                           QString(QChar(0)) + "41",
                           QString::fromUtf8("/home/user/Cafÿ folder"),
                           QString::fromUtf8("cmd ÿ"),
                           QString(QChar(0xFEFF)) + "x",
                           QString(QChar(0xFEFF)) + QChar(0xFEFF),
                           QString(QChar(0xFEFF))};
  const int n = int(std::size(texts));
  auto p = open();
  for (int i = 0; i < n; ++i) p->SetPrefString(QString("T%1").arg(i), texts[i]);
  p->SetPrefString("After", "kept");
  p->WritePrefFile();
  // Two carriage returns per entry shows every text stayed a single name and value field, so After
  // is not shifted.
  EXPECT_EQ(read(kFile).count('\r'), 2 * (n + 1));
  auto q = open();
  for (int i = 0; i < n; ++i) EXPECT_EQ(q->GetPrefString(QString("T%1").arg(i), ""), texts[i]) << i;
  EXPECT_EQ(q->GetPrefString("After", ""), "kept");
}

TEST_F(PrefFileTest, MarkerIsGoneAfterwardsAndAnOldOneChangesNothing) {
  write(kFile + ".lock", "left by a crash");
  write(kFile, fileOf({"A", "1"}));
  auto p = open();
  EXPECT_EQ(p->GetPrefString("A", ""), "1");
  // A marker left from an earlier run does not stop the read, and it is removed once reading ends.
  EXPECT_FALSE(present(kFile + ".lock"));
  p->WritePrefFile();
  EXPECT_FALSE(present(kFile + ".lock"));
}

TEST_F(PrefFileTest, TypeCreatorAndVisibilitySurviveEveryRewrite) {
  auto p = open();
  const tl::FolderItem file = tl::PreferencesFolder().Child(kFile);
  // A newly created file gets type pref, and rewriting keeps it.
  EXPECT_EQ(file.MacType(), "pref");
  for (int i = 0; i < 3; ++i) p->WritePrefFile();
  EXPECT_EQ(file.MacType(), "pref");
  EXPECT_TRUE(file.Visible());

  ASSERT_TRUE(file.setMacType("TEXT"));
  ASSERT_TRUE(file.setMacCreator("ttxt"));
  ASSERT_TRUE(file.setVisible(false));
  auto q = open();
  // A hidden file is noticed at open, and later writes keep the type, creator and hidden flag the
  // user set.
  EXPECT_TRUE(q->invisible);
  q->SetPrefString("A", "1");
  q->WritePrefFile();
  q->WritePrefFile();
  EXPECT_EQ(file.MacType(), "TEXT");
  EXPECT_EQ(file.MacCreator(), "ttxt");
  EXPECT_FALSE(file.Visible());
}

TEST_F(PrefFileTest, AFailedWriteLeavesTheOldFileWholeAndReachesTheCaller) {
  write(kFile, fileOf({"A", "1"}));
  auto p = open();
  p->SetPrefString("A", QString(4000, 'x'));

  // A file size limit makes the write fail half-way, as a full disk would.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ is ignored so that passing the size limit makes the write fail with an error instead
  // of ending the process.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(p->WritePrefFile(), tl::IOError);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  // The old file is intact, the marker remains, and the two files counted are the preferences file
  // and its marker, with no temporary copy.
  EXPECT_EQ(read(kFile), fileOf({"A", "1"}));
  EXPECT_TRUE(present(kFile + ".lock"));  // the marker stays behind a failure
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file left

  p->WritePrefFile();  // works again once the disk has room
  // Name A and return, then 4000 x's and return: 1 + 1 + 4000 + 1 bytes.
  EXPECT_EQ(read(kFile).size(), 1 + 1 + 4000 + 1);
  EXPECT_FALSE(present(kFile + ".lock"));

  // An item that never read a file has nowhere to write and throws IOError.
  EXPECT_THROW(PreferencesItem().WritePrefFile(), tl::IOError);  // never opened
}
