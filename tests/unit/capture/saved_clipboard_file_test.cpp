// Saved-clipboard documents on disk and the scraps folder: codes, permissions, replacing a file
// whole, and names that never overwrite a waiting scrap.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "capture/SavedClipboard.h"
#include "platform/files/Files.h"

namespace {

// Each test gets a fresh temporary folder that is removed with the fixture. tmp is declared before
// dir, so it is built first and dir can take its path.
class SavedClipboardFile : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  tl::FolderItem dir{tmp.path()};

  // Masking with 07777 keeps the set-id and sticky bits as well as the permissions. -1 on a failed
  // stat never equals an expected mode such as 0600.
  static int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  }
  // A file that cannot be opened reads as the "<missing>" marker rather than as empty, so it
  // cannot pass for an empty document.
  static QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // Hidden is included so the "._" sidecars are listed alongside the documents.
  QStringList allNames() const { return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
};

// Files of this process cannot grow past the limit while it lives.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored before the soft limit is lowered, so a write past the limit fails with an
  // error instead of the signal ending the test process. Only rlim_cur changes and the hard limit
  // is kept, which lets the destructor raise it back.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit and the handler are restored in the reverse order they were changed.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_ {};
  void (*oldHandler_)(int) = nullptr;
};

const std::vector<clipdata> kFlavours = {{"TEXT", "hello"}, {"styl", QByteArray(22, '\1')}};

}  // namespace

TEST_F(SavedClipboardFile, NewDocumentIsPrivateAndCarriesTheSavedClipboardCodes) {
  const tl::FolderItem doc = dir.Child("Clipboard 3");
  SavedClipboard::writeFile(doc, kFlavours);
  EXPECT_EQ(contents(doc.AbsolutePath()), SavedClipboard::write(kFlavours));
  EXPECT_EQ(mode(doc.AbsolutePath()), 0600);
  EXPECT_EQ(doc.MacType(), "WMPL");
  EXPECT_EQ(doc.MacCreator(), "ZQ9J");
  EXPECT_EQ(allNames(), QStringList({"._Clipboard 3", "Clipboard 3"}));  // no temporary file left
  EXPECT_EQ(dir.Count(), 1);
}

// A resource fork and mode 0640 are put on the file first. Two writes follow, the second with only
// the first flavour. The file must end with exactly that one record and no fork, and keep 0640.
TEST_F(SavedClipboardFile, WritingAgainReplacesTheWholeFileAndItsOldResourceFork) {
  const tl::FolderItem doc = dir.Child("doc");
  {
    auto fork = doc.CreateResourceFork();
    fork->AddResource("old", "TEXT", 256, {});
    fork->Close();
  }
  // Owner read and write plus group read is 0640, unlike the 0600 of a new document, so the mode
  // check below can tell a kept mode from a fresh one.
  QFile::setPermissions(doc.AbsolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  SavedClipboard::writeFile(doc, kFlavours);
  SavedClipboard::writeFile(doc, {kFlavours.data(), 1});
  EXPECT_EQ(contents(doc.AbsolutePath()), SavedClipboard::write(std::vector<clipdata>{kFlavours[0]}));
  EXPECT_FALSE(doc.hasResourceFork());
  EXPECT_EQ(doc.MacType(), "WMPL");
  EXPECT_EQ(mode(doc.AbsolutePath()), 0640);  // an existing file keeps its permissions
}

TEST_F(SavedClipboardFile, FailedWriteLeavesTheOldFileAndNoLeftovers) {
  const tl::FolderItem doc = dir.Child("doc");
  SavedClipboard::writeFile(doc, kFlavours);
  const QByteArray before = contents(doc.AbsolutePath());
  {
    // The disk refuses the write half way (as a full disk does).
    const FileSizeLimit limit(4096);
    // 100000 bytes of data cannot fit under a 4096-byte limit, so the write must fail part way and
    // throw. The limit's scope ends before the checks below, which then run with the old limit.
    EXPECT_THROW(SavedClipboard::writeFile(doc, std::vector<clipdata>{{"PICT", QByteArray(100000, 'p')}}), tl::IOError);
  }
  // The old bytes, the old code and only the two old names remain, so the failed write leaves
  // neither a partial document nor a temporary file.
  EXPECT_EQ(contents(doc.AbsolutePath()), before);
  EXPECT_EQ(doc.MacType(), "WMPL");
  EXPECT_EQ(allNames(), QStringList({"._doc", "doc"}));

  // A null item, a path inside a missing folder and a path naming a folder are each refused with
  // IOError.
  EXPECT_THROW(SavedClipboard::writeFile(tl::FolderItem(), kFlavours), tl::IOError);
  EXPECT_THROW(SavedClipboard::writeFile(dir.Child("missing").Child("doc"), kFlavours), tl::IOError);
  ASSERT_TRUE(dir.Child("folder").CreateAsFolder());
  EXPECT_THROW(SavedClipboard::writeFile(dir.Child("folder"), kFlavours), tl::IOError);
}

// 0700 on creation. After the mode is widened to 0705, a second call still succeeds and narrows it
// back to 0700. A missing parent or a null item gives false, so intermediate folders are not
// created.
TEST_F(SavedClipboardFile, ScrapsFolderIsCreatedPrivateAndTightenedWhenFound) {
  const tl::FolderItem scraps = dir.Child("Tamberlocke Scraps");
  ASSERT_TRUE(SavedClipboard::prepareScrapsFolder(scraps));
  EXPECT_EQ(mode(scraps.AbsolutePath()), 0700);
  QFile::setPermissions(scraps.AbsolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther);
  ASSERT_TRUE(SavedClipboard::prepareScrapsFolder(scraps));
  EXPECT_EQ(mode(scraps.AbsolutePath()), 0700);
  EXPECT_FALSE(SavedClipboard::prepareScrapsFolder(dir.Child("missing").Child("deeper")));
  EXPECT_FALSE(SavedClipboard::prepareScrapsFolder(tl::FolderItem()));
  EXPECT_EQ(SavedClipboard::scrapsFolder().AbsolutePath(), tl::PreferencesFolder().AbsolutePath() + "/Tamberlocke Scraps");
}

// With "Clipboard 0" and "Clipboard 0 (2)" taken, the next free name is "Clipboard 0 (3)". A title
// nobody holds is returned as it is.
TEST_F(SavedClipboardFile, ScrapNameIsTheTitleUnlessAScrapOfThatNameIsWaiting) {
  EXPECT_EQ(SavedClipboard::freeScrapFile(dir, "Clipboard 0").Name(), "Clipboard 0");
  SavedClipboard::writeFile(dir.Child("Clipboard 0"), kFlavours);
  SavedClipboard::writeFile(dir.Child("Clipboard 0 (2)"), kFlavours);
  EXPECT_EQ(SavedClipboard::freeScrapFile(dir, "Clipboard 0").Name(), "Clipboard 0 (3)");
  EXPECT_EQ(SavedClipboard::freeScrapFile(dir, "Clipboard 1").Name(), "Clipboard 1");
}

// Where a save puts the document and its sidecar, and a save whose sidecar cannot be written.
TEST_F(SavedClipboardFile, DocumentAndSidecarGoTogetherOrNotAtAll) {
  // The sidecar's name would be 256 bytes: 254 plus the two of "._".
  const QString longName(254, 'n');  // no room left for "._"
  struct Case {
    const char* what;
    QString saveAs;             // the path handed to the save
    QString link;               // made a symbolic link to `file` first when set
    QByteArray before;          // the file's contents before the save; none when empty
    bool saved;
    QString file;               // where the data ends up
    QStringList expectedNames;  // everything in the folder afterwards, sidecars included
  };
  // Over a link, the data and the sidecar go to the link's target and the link stays a link. A
  // dangling link gets its target created. Under the 254-byte name the save fails: no file is
  // made, and an old file keeps its bytes with no sidecar added.
  const Case cases[] = {
      {"plain", "doc", {}, {}, true, "doc", {"._doc", "doc"}},
      {"over a link", "link", "real", "old", true, "real", {"._real", "link", "real"}},
      {"over a dangling link", "link", "new", {}, true, "new", {"._new", "link", "new"}},
      {"254-byte name", longName, {}, {}, false, longName, {}},
      {"254-byte name of an old file", longName, {}, "old", false, longName, {longName}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir folder;
    const tl::FolderItem here(folder.path());
    if (!c.link.isEmpty()) {
      // The target is a bare relative name, so it resolves inside the temporary folder beside the
      // link.
      ASSERT_TRUE(QFile::link(c.link, folder.filePath(c.saveAs)));
    }
    if (!c.before.isEmpty()) {
      QFile old(folder.filePath(c.file));
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write(c.before);
    }
    if (c.saved) {
      EXPECT_NO_THROW(SavedClipboard::writeFile(here.Child(c.saveAs), kFlavours));
      EXPECT_EQ(contents(folder.filePath(c.file)), SavedClipboard::write(kFlavours));
      EXPECT_EQ(here.Child(c.file).MacType(), "WMPL");
      EXPECT_EQ(here.Child(c.saveAs).MacCreator(), "ZQ9J");  // a link reads its file's codes
    } else {
      EXPECT_THROW(SavedClipboard::writeFile(here.Child(c.saveAs), kFlavours), tl::IOError);
      // The file exists afterwards only when one was there before the failed save.
      EXPECT_EQ(QFileInfo::exists(folder.filePath(c.file)), !c.before.isEmpty());
      if (!c.before.isEmpty()) {
        EXPECT_EQ(contents(folder.filePath(c.file)), c.before);
      }
    }
    if (!c.link.isEmpty()) {
      EXPECT_TRUE(QFileInfo(folder.filePath(c.saveAs)).isSymLink());
    }
    // QDir::System is needed for a dangling link to be listed at all.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              c.expectedNames);
  }
}
