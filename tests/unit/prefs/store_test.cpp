// The store's entries in memory: lookup, replacement, removal and the typed forms.
#include "prefs/PreferencesItem.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

QStringList entries(const PreferencesItem& p) {
  QStringList out;
  for (qsizetype i = 1; i < p.prefNames.size(); ++i) out << p.prefNames[i] + '=' + p.prefItems[i];
  return out;
}

}  // namespace

// A get on a missing name returns the default without adding an entry.
TEST(PreferencesStore, GetsGiveTheDefaultWithoutStoringIt) {
  PreferencesItem p;
  EXPECT_EQ(p.GetPrefString("HotKeyText", "cmd c"), "cmd c");
  EXPECT_EQ(p.GetPrefNumber("ClipLimit", 48), 48);
  EXPECT_EQ(p.GetPrefBoolean("x", true), true);
  EXPECT_EQ(p.GetPrefDouble("x", 2.5), 2.5);
  // A default FolderItem() tests false, while a default that holds a path comes back unchanged.
  EXPECT_FALSE(p.getPrefFolderItem("x", tl::FolderItem()));
  EXPECT_EQ(p.getPrefFolderItem("x", tl::FolderItem("/tmp")).AbsolutePath(), "/tmp");
  EXPECT_EQ(p.prefNames, QStringList{QString()});
  EXPECT_EQ(p.prefItems, QStringList{QString()});
}

// Setting a name that matches in any letter case changes that entry's value and keeps its first
// spelling; only unmatched names are appended.
TEST(PreferencesStore, NamesMatchIgnoringLetterCaseAndKeepTheirFirstSpelling) {
  PreferencesItem p;
  p.SetPrefString("OnlyFrontFlag", "0");
  p.SetPrefString("Other", "x");
  p.SetPrefNumber("onlyfrontflag", 1);
  EXPECT_EQ(entries(p), QStringList({"OnlyFrontFlag=1", "Other=x"}));

  p.SetPrefString("New", "a");
  p.SetPrefString("NEW", "b");
  EXPECT_EQ(entries(p), QStringList({"OnlyFrontFlag=1", "Other=x", "New=b"}));
}

// The names and values are filled directly as parallel lists; get and set use the first case-blind
// match, while DeletePref removes every match.
TEST(PreferencesStore, FirstMatchWinsAndDeleteRemovesEveryMatch) {
  PreferencesItem p;
  for (const char* kv : {"a=1", "b=2", "dup=3", "DUP=4", "c=5"}) {
    const QStringList parts = QString(kv).split('=');
    p.prefNames.append(parts[0]);
    p.prefItems.append(parts[1]);
  }
  EXPECT_EQ(p.GetPrefString("Dup", ""), "3");
  p.SetPrefString("dup", "x");
  EXPECT_EQ(entries(p), QStringList({"a=1", "b=2", "dup=x", "DUP=4", "c=5"}));

  p.DeletePref("dup");
  EXPECT_EQ(entries(p), QStringList({"a=1", "b=2", "c=5"}));
  // Deleting a name that is not there leaves the entries unchanged.
  p.DeletePref("missing");
  EXPECT_EQ(entries(p).size(), 3);
}

// The stored text is read as a sign followed by the leading digits; an empty or non-numeric value
// gives 0, not the default, and too large a value is clamped to 2147483647.
TEST(PreferencesStore, NumbersReadTheLeadingDecimalDigits) {
  PreferencesItem p;
  const struct { const char* stored; int32_t value; } cases[] = {
      {"12", 12}, {"-7", -7}, {"12abc", 12}, {"12.5", 12}, {"", 0}, {"abc", 0}, {"99999999999", 2147483647},
  };
  for (const auto& c : cases) {
    p.SetPrefString("ClipLimit", c.stored);
    EXPECT_EQ(p.GetPrefNumber("ClipLimit", 48), c.value) << c.stored;  // an empty value is no default
  }
  for (int32_t n : {0, 1, -1, 2147483647, -2147483647 - 1}) {
    p.SetPrefNumber("n", n);
    EXPECT_EQ(p.GetPrefNumber("n", 5), n);
  }
  // The smallest int32 is stored as its plain decimal text.
  EXPECT_EQ(p.GetPrefString("n", ""), "-2147483648");
}

TEST(PreferencesStore, BooleansColoursOfTextAndRealNumbers) {
  PreferencesItem p;
  // Only "true", in any letter case, is true; "1", "yes" and a trailing space all read as false.
  const struct { const char* stored; bool value; } flags[] = {
      {"true", true}, {"TRUE", true}, {"True", true}, {"1", false}, {"yes", false}, {"", false}, {"true ", false},
  };
  for (const auto& c : flags) {
    p.SetPrefString("b", c.stored);
    EXPECT_EQ(p.GetPrefBoolean("b", true), c.value) << c.stored;
  }
  p.SetPrefBoolean("b", false);
  EXPECT_EQ(p.GetPrefString("b", ""), "false");

  // The leading decimal number is read, with an optional exponent; a comma ends it, so "1,5" gives
  // 1.
  const struct { const char* stored; double value; } reals[] = {
      {"2.5", 2.5}, {"-0.125", -0.125}, {"1e3", 1000.0}, {"3.5kg", 3.5}, {".5", 0.5}, {"7.", 7.0},
      {"", 0.0}, {"abc", 0.0}, {"1,5", 1.0},
  };
  for (const auto& c : reals) {
    p.SetPrefString("d", c.stored);
    EXPECT_EQ(p.GetPrefDouble("d", 9.0), c.value) << c.stored;
  }
  // An out-of-range exponent reads as infinity rather than the default.
  p.SetPrefString("d", "1e999");
  EXPECT_TRUE(std::isinf(p.GetPrefDouble("d", 0)));
  // Each value must come back exactly, so SetPrefDouble writes enough digits for the double to
  // round-trip.
  for (double v : {0.1, -123.456, 1e-300, 6.02214076e23}) {
    p.SetPrefDouble("d", v);
    EXPECT_EQ(p.GetPrefDouble("d", 0), v);
  }
}

// A folder item is stored as its absolute path; an empty value gives no item even when the default
// has one, and storing no item deletes every matching entry, including "F".
TEST(PreferencesStore, FolderItemsAreAbsolutePathsAndNoneRemovesTheEntry) {
  PreferencesItem p;
  p.SetPrefFolderItem("f", tl::FolderItem("/home/u/My File"));
  EXPECT_EQ(p.GetPrefString("f", ""), "/home/u/My File");
  EXPECT_EQ(p.getPrefFolderItem("f", tl::FolderItem()).AbsolutePath(), "/home/u/My File");

  p.SetPrefString("f", "");
  EXPECT_FALSE(p.getPrefFolderItem("f", tl::FolderItem("/tmp")));  // empty value: none, whatever the default

  p.prefNames.append("F");
  p.prefItems.append("/x");
  p.SetPrefFolderItem("f", tl::FolderItem());
  EXPECT_EQ(entries(p), QStringList());
}

// The typed getters and setters go through the virtual GetPrefString and SetPrefString, so an
// override sees "7" and "true" as text and supplies the "42" that is parsed.
TEST(PreferencesStore, OperationsBuiltOnOthersGoThroughTheDispatch) {
  struct Fixed : PreferencesItem {
    QString GetPrefString(const QString&, const QString&) override { return "42"; }
    void SetPrefString(const QString& name, const QString& value) override { seen << name + '=' + value; }
    QStringList seen;
  } p;
  EXPECT_EQ(p.GetPrefNumber("anything", 0), 42);
  EXPECT_EQ(p.GetPrefDouble("anything", 0), 42.0);
  p.SetPrefNumber("n", 7);
  p.SetPrefBoolean("b", true);
  EXPECT_EQ(p.seen, QStringList({"n=7", "b=true"}));
}
