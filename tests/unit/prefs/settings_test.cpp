// Loading and saving the seven settings: first launch, stored values, defaults and the saved file.
#include "platform/files/FolderItem.h"
#include "platform/files/IOError.h"
#include "platform/ui/Screen.h"
#include "prefs/PrefFileFormat.h"
#include "prefs/PreferencesItem.h"
#include "prefs_fixture.h"

#include <QFileInfo>

namespace {

// The name of the preference file inside the temporary folder.
const QString kFile = "Tamberlocke Preferences";

// Builds the file's bytes from alternating names and values: each field is scrambled by
// PrefFileFormat and then ended with a carriage return.
QByteArray fileOf(const QList<QByteArray>& fields) {
  QByteArray out;
  for (const QByteArray& f : fields) out += PrefFileFormat::scramble(f) + '\r';
  return out;
}

// Adds the GUI application, because the ClipLimit default depends on the main screen's size.
class SettingsTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    ensureApplication();
  }
  // The expected ClipLimit default for whatever screen the test runs on, since a test cannot
  // choose the screen size.
  int32_t screenDefault() const {
    const QSize s = tl::mainScreenSize();
    return Library2::clipLimitForScreen(s.width(), s.height());
  }
};

}  // namespace

TEST(ClipLimitDefault, FollowsTheScreenSize) {
  // Width, height and expected limit, for example 1024x768 gives 48 and 1600x900 gives 87; a
  // 63-pixel-wide screen gives 0.
  const struct { int w, h, limit; } cases[] = {
      {1024, 768, 48}, {1280, 800, 60}, {1280, 1024, 80}, {1440, 900, 77},
      {1920, 1200, 135}, {800, 600, 24}, {1600, 900, 87}, {63, 5000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Library2::clipLimitForScreen(c.w, c.h), c.limit) << c.w << "x" << c.h;
}

// firstrun creates the scraps folder and an empty file of type "pref" and leaves no lock file;
// prefread then finds no entries and gives every default.
TEST_F(SettingsTest, FirstLaunchCreatesAnEmptyFileAndGivesEveryDefault) {
  Library2::firstrun();
  Library2::prefread();

  EXPECT_TRUE(QFileInfo(path("Tamberlocke Scraps")).isDir());
  ASSERT_TRUE(present(kFile));
  EXPECT_EQ(read(kFile), "");
  EXPECT_EQ(tl::PreferencesFolder().Child(kFile).MacType(), "pref");
  EXPECT_FALSE(present(kFile + ".lock"));

  EXPECT_EQ(Module1::hotkeyflag, 0);
  EXPECT_EQ(Module1::hotkeytext, "cmd c");
  EXPECT_EQ(Module1::toggleflag, 0);
  EXPECT_EQ(Module1::cliplimit, screenDefault());
  EXPECT_GT(Module1::cliplimit, 0);
  EXPECT_EQ(Module1::saveclips, 0);
  EXPECT_EQ(Module1::GlobalTextFlag, 0);
  EXPECT_EQ(Module1::onlyfrontflag, 0);
  ASSERT_NE(Library2::store(), nullptr);
  EXPECT_EQ(Library2::store()->prefFile.AbsolutePath(), path(kFile));

  // A second launch leaves the folder and the still empty file alone.
  write("Tamberlocke Scraps/Clipboard 0", "scrap");
  // Running firstrun again must not empty the existing scraps or recreate the file.
  Library2::firstrun();
  EXPECT_EQ(read("Tamberlocke Scraps/Clipboard 0"), "scrap");
  EXPECT_EQ(read(kFile), "");
}

// Saving writes all seven settings, changed or not, in this fixed order and with these spellings.
TEST_F(SettingsTest, AFreshSaveWritesTheSevenSettingsInItsOrder) {
  Library2::firstrun();
  Library2::prefread();
  Module1::hotkeyflag = 1;
  Module1::hotkeytext = "cmd sht <space>";
  Module1::cliplimit = 20;
  Module1::onlyfrontflag = 1;
  Library2::prefsave();
  const QByteArray saved = fileOf({"HotKeyText", "cmd sht <space>", "HotKeyFlag", "1", "ToggleFlag", "0",
                                   "ClipLimit", "20", "SaveClips", "0", "GlobalTextFlag", "0", "onlyfrontflag", "1"});
  EXPECT_EQ(read(kFile), saved);

  // The next launch reads them back and saving unchanged settings writes the same bytes.
  Library2::firstrun();
  Library2::prefread();
  EXPECT_EQ(Module1::hotkeytext, "cmd sht <space>");
  EXPECT_EQ(Module1::hotkeyflag, 1);
  EXPECT_EQ(Module1::cliplimit, 20);
  EXPECT_EQ(Module1::onlyfrontflag, 1);
  Library2::prefsave();
  EXPECT_EQ(read(kFile), saved);
  // The entries are the placeholder at index 0, the seven settings and one further entry, which
  // shows up with an empty name in the next test.
  EXPECT_EQ(Library2::store()->prefNames.size(), 1 + 7 + 1);
}

TEST_F(SettingsTest, StoredValuesAndTheirOddCases) {
  // The stored file holds an unknown name, a setting spelled in other letter case, an empty hot
  // key, a zero limit and a toggle of 2.
  write(kFile, fileOf({"Other", "kept", "OnlyFrontFlag", "1", "HotKeyText", "", "ClipLimit", "0", "ToggleFlag", "2",
                       "SAVECLIPS", "1"}));
  Library2::firstrun();
  Library2::prefread();
  EXPECT_EQ(Module1::onlyfrontflag, 1);
  EXPECT_EQ(Module1::hotkeytext, "cmd c");  // an empty stored hot key
  EXPECT_EQ(Module1::cliplimit, 0);         // stored 0: no limit, whatever the screen
  EXPECT_EQ(Module1::toggleflag, 2);        // read as it is; only 1 counts as on
  EXPECT_EQ(Module1::saveclips, 1);

  // Only onlyfrontflag changes; the save still writes every setting, appending those the file did
  // not hold.
  Module1::onlyfrontflag = 0;
  Library2::prefsave();
  Library2::firstrun();
  PreferencesItem* p = Library2::store();
  QStringList names;
  // Index 0 is skipped because it holds the store's empty placeholder entry.
  for (qsizetype i = 1; i < p->prefNames.size(); ++i) names << p->prefNames[i];
  // "onlyfrontflag" updated the entry stored as "OnlyFrontFlag"; new names came after the old.
  EXPECT_EQ(names, QStringList({"Other", "OnlyFrontFlag", "HotKeyText", "ClipLimit", "ToggleFlag", "SAVECLIPS",
                                "HotKeyFlag", "GlobalTextFlag", ""}));
  EXPECT_EQ(p->GetPrefString("onlyfrontflag", ""), "0");
  EXPECT_EQ(p->GetPrefString("HotKeyText", ""), "cmd c");
  EXPECT_EQ(p->GetPrefString("Other", ""), "kept");
}

TEST_F(SettingsTest, NegativeClipLimitReadsAsNoLimit) {
  // Any negative stored limit reads as 0, which means no limit.
  write(kFile, fileOf({"ClipLimit", "-5"}));
  Library2::firstrun();
  Library2::prefread();
  EXPECT_EQ(Module1::cliplimit, 0);
}

// XDG_CONFIG_HOME points below a regular file, so the folder cannot be made; firstrun throws but
// still leaves a store whose reads give the defaults.
TEST_F(SettingsTest, AnUnusableFolderReachesTheCallerAndTheDefaultsStillApply) {
  write("not a folder", "");
  qputenv("XDG_CONFIG_HOME", path("not a folder/config").toUtf8());
  EXPECT_THROW(Library2::firstrun(), tl::IOError);
  ASSERT_NE(Library2::store(), nullptr);
  Library2::prefread();
  EXPECT_EQ(Module1::hotkeytext, "cmd c");
  EXPECT_EQ(Module1::cliplimit, screenDefault());
  // Saving needs a usable file, so it throws both here and after the store is cleared.
  EXPECT_THROW(Library2::prefsave(), tl::IOError);

  Library2::setStore(nullptr);
  Library2::prefread();  // without any store, too
  EXPECT_EQ(Module1::hotkeytext, "cmd c");
  EXPECT_THROW(Library2::prefsave(), tl::IOError);
}

// fill repeats the bytes count times and keeps NUL bytes; a zero or negative count gives an empty
// array.
TEST(Library2Fill, RepeatsTheText) {
  EXPECT_EQ(Library2::fill(QByteArray(1, '\0'), 7), QByteArray(7, '\0'));
  EXPECT_EQ(Library2::fill("ab", 3), "ababab");
  EXPECT_EQ(Library2::fill("ab", 0), "");
  EXPECT_EQ(Library2::fill("ab", -2), "");
}
