// The file kind registry and the open dialog's filter built on it.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/FileTypes.h"
#include "platform/files/FolderItem.h"
#include "platform/ui/FileDialogs.h"

// Each row gives a registry name exactly as it is looked up, with the extension string and the two
// four-character codes the registry must hold for it. An empty extension string means the kind is
// expected to have none.
TEST(FileTypes, EveryKindIsRegisteredWithItsCodes) {
  const struct {
    const char *name, *extensions, *type, *creator;
  } kinds[] = {
      {"text", "", "TEXT", "R*ch"},          {"Saved Clipboard", ".clp", "WMPL", "ZQ9J"},
      {"filepath", "", "????", "????"},      {"folderpath", "", "fold", "????"},
      {"textclipping", "", "clpt", "drag"},  {"pictclipping", "", "clpp", "drag"},
      {"soundclipping", "", "clps", "drag"}, {"internetshortcut", "", "ilht", "drag"},
      {"file/jpeg", ".jpg", "JPEG", "????"}, {"file/png", ".png", "PNGf", "????"},
  };
  for (const auto& k : kinds) {
    // find returns an empty optional for an unknown name, so ASSERT_TRUE ends the test here before
    // the three dereferences below can touch an empty optional.
    const std::optional<tl::FileType> t = tl::FileTypeRegistry::find(k.name);
    ASSERT_TRUE(t) << k.name;
    EXPECT_EQ(t->Extensions, k.extensions) << k.name;
    EXPECT_EQ(t->MacType, k.type) << k.name;
    EXPECT_EQ(t->MacCreator, k.creator) << k.name;
  }
  EXPECT_EQ(FileTypes::pSavedClipboard.Name, "Saved Clipboard");
  // The lowercase spelling finds nothing, so lookup by name compares letter case exactly.
  EXPECT_FALSE(tl::FileTypeRegistry::find("saved clipboard"));  // names are used verbatim
}

// Six empty files are made, some given a type code. Each row states whether the file passes the
// saved-clipboard filter and the filepath filter. "old.CLP" has no code and passes by its
// extension. "lower" passes by its code in lowercase. "Clipboard 4 Clipping", coded "clpt", fails.
// Every file passes the filepath filter.
TEST(FileTypes, OpenDialogFilterTakesTypeCodeOrExtension) {
  QTemporaryDir tmp;
  const tl::FolderItem dir(tmp.path());
  // An empty type string leaves the file without a code, so "old.CLP" and "plain" can match only
  // by name.
  const auto file = [&](const QString& name, const QString& type) {
    QFile f(tmp.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.close();
    const tl::FolderItem item = dir.Child(name);
    if (!type.isEmpty()) item.setMacType(type);
    return item;
  };
  const struct {
    tl::FolderItem item;
    bool saved, any;
  } cases[] = {
      {file("Clipboard 3", "WMPL"), true, true},
      {file("old.CLP", ""), true, true},
      {file("lower", "wmpl"), true, true},
      {file("Clipboard 4 Clipping", "clpt"), false, true},
      {file("notes.txt", "TEXT"), false, true},
      {file("plain", ""), false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tl::FileMatchesType(c.item, FileTypes::pSavedClipboard), c.saved) << qPrintable(c.item.Name());
    EXPECT_EQ(tl::FileMatchesType(c.item, FileTypes::pFilepath), c.any) << qPrintable(c.item.Name());
  }
}

// Set to a path, the variable makes both dialogs return that path. Set but empty, they return an
// item that tests false. It is removed at the end so no later test in this process sees it.
TEST(FileTypes, TestAnswerStandsInForTheDialogs) {
  qputenv("TAMBERLOCKE_TEST_DIALOG_ANSWER", "/tmp/answer");
  EXPECT_EQ(tl::SaveFileDialog("Clipboard 1").AbsolutePath(), "/tmp/answer");
  EXPECT_EQ(tl::OpenFileDialog("Saved Clipboard").AbsolutePath(), "/tmp/answer");
  qputenv("TAMBERLOCKE_TEST_DIALOG_ANSWER", "");
  EXPECT_FALSE(tl::SaveFileDialog("Clipboard 1"));
  EXPECT_FALSE(tl::OpenFileDialog("filepath"));
  qunsetenv("TAMBERLOCKE_TEST_DIALOG_ANSWER");
}

// Each dialog call appends one JSON object per line to the log file named by
// TAMBERLOCKE_TEST_DIALOG_LOG. Three calls are made here, so three records are expected, in call
// order.
TEST(FileTypes, TheDialogHookRecordsWhichDialogAskedItsNameAndItsFileTypeLine) {
  QTemporaryDir dir;
  const QString log = dir.filePath("dialogs.jsonl");
  qputenv("TAMBERLOCKE_TEST_DIALOG_ANSWER", "/tmp/answer");
  qputenv("TAMBERLOCKE_TEST_DIALOG_LOG", log.toUtf8());
  EXPECT_EQ(tl::OpenFileDialog("Saved Clipboard").AbsolutePath(), "/tmp/answer");
  EXPECT_EQ(tl::OpenFileDialog("filepath").AbsolutePath(), "/tmp/answer");
  EXPECT_EQ(tl::SaveFileDialog("Clipboard 1").AbsolutePath(), "/tmp/answer");
  qunsetenv("TAMBERLOCKE_TEST_DIALOG_LOG");
  qunsetenv("TAMBERLOCKE_TEST_DIALOG_ANSWER");

  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList records;
  // A trailing newline leaves an empty last piece after the split, and that piece is skipped.
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    const QJsonObject r = QJsonDocument::fromJson(line).object();
    // A key missing from a record reads as an empty string, which is why the open records show
    // nothing between their two bars.
    records << r["dialog"].toString() + "|" + r["defaultName"].toString() + "|" + r["fileType"].toString();
  }
  // The open dialogs name the registry's file kind on their file-type line.
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[0], "open||Saved Clipboard");
  EXPECT_EQ(records[1], "open||filepath");
  // Only the dialog and default name of the save record are checked; its file-type field may hold
  // anything.
  EXPECT_TRUE(records[2].startsWith("save|Clipboard 1|")) << qPrintable(records[2]);
}
