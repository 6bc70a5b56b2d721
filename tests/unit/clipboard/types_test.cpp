/*
 * Checks the mapping between clipboard target names and four-character type codes, and the
 * registry that remembers codes for targets outside the fixed table. Fixed targets map both ways
 * through ClipboardTypes. Unknown targets get a code from TypeRegistry, which reads its file on
 * construction and keeps working when that file is damaged or cannot be written. A second instance
 * reads the file back to show the codes last.
 */
#include "platform/clipboard/ClipboardTypes.h"
#include "platform/clipboard/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace tl;

// Matching ignores letter case and the spacing of the charset parameter. UTF-16 plain text has its
// own code, and protocol targets map to an empty code.
TEST(ClipboardTypes, MapsTargetsToCodes) {
  const struct { const char* target; const char* code; } cases[] = {
      {"UTF8_STRING", "TEXT"},
      {"text/plain;charset=utf-8", "TEXT"},
      {"text/plain; charset=UTF-8", "TEXT"},
      {"text/plain", "TEXT"},
      {"STRING", "TEXT"},
      {"TEXT", "TEXT"},
      {"COMPOUND_TEXT", "TEXT"},
      {"text/plain;charset=utf-16", "utxt"},
      {"text/html", "HTML"},
      {"Text/HTML", "HTML"},
      {"text/rtf", "RTF "},
      {"image/png", "PNGf"},
      {"image/jpeg", "JPEG"},
      {"image/gif", "GIFf"},
      {"image/tiff", "TIFF"},
      {"image/bmp", "BMP "},
      {"image/x-pict", "PICT"},
      {"application/x-tamberlocke-styl", "styl"},
      {"application/x-tamberlocke-snd", "snd "},
      {"text/uri-list", "url "},
      {"x-special/gnome-copied-files", "gcpf"},
      {"text/x-moz-url", "mozu"},
      {"application/x-tamberlocke-type-hfs%20", "hfs "},
      {"application/x-tamberlocke-type-ut16", "ut16"},
      // protocol targets are never read
      {"TARGETS", ""}, {"TIMESTAMP", ""}, {"MULTIPLE", ""}, {"DELETE", ""}, {"INCR", ""},
      {"SAVE_TARGETS", ""}, {"INSERT_SELECTION", ""}, {"INSERT_PROPERTY", ""}, {"application/x-qt-image", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ClipboardTypes::codeFor(c.target), QString::fromUtf8(c.code)) << c.target;
}

TEST(ClipboardTypes, ServesEachCodeUnderItsTargets) {
  // TEXT is served under five targets in this order; COMPOUND_TEXT is read but not offered.
  EXPECT_EQ(ClipboardTypes::targetsFor("TEXT"),
            QStringList({"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT"}));
  EXPECT_EQ(ClipboardTypes::targetsFor("text"), ClipboardTypes::targetsFor("TEXT"));  // codes compare case-blind
  EXPECT_EQ(ClipboardTypes::targetsFor("PNGf"), QStringList{"image/png"});
  EXPECT_EQ(ClipboardTypes::targetsFor("styl"), QStringList{"application/x-tamberlocke-styl"});
  // A code known nowhere gets a private target that reads back as the same code.
  for (const char* code : {"hfs ", "ut16", "a/b%", "\xc3\xa9t\xc3\xa9s"}) {
    // A code outside the table is percent-encoded after the private prefix ("hfs " becomes
    // ...type-hfs%20). codeFor decodes it back, even with a slash, a percent sign or non-ASCII
    // letters.
    const QString c = QString::fromUtf8(code);
    const QStringList targets = ClipboardTypes::targetsFor(c);
    ASSERT_EQ(targets.size(), 1);
    EXPECT_TRUE(targets[0].startsWith("application/x-tamberlocke-type-")) << targets[0].toStdString();
    EXPECT_EQ(ClipboardTypes::codeFor(targets[0]), c);
  }
  // A registered target is served under its own name.
  const QString code = ClipboardTypes::codeFor("chromium/x-web-custom-data");
  // The first lookup of an unknown target registers a code proposed from its name, and targetsFor
  // then serves that code under the registered target.
  EXPECT_EQ(code, "webc");
  EXPECT_EQ(ClipboardTypes::targetsFor(code), QStringList{"chromium/x-web-custom-data"});
  EXPECT_EQ(ClipboardTypes::codeFor("chromium/x-web-custom-data"), code);
}

TEST(ClipboardTypes, RanksTextTargetsAndKnowsPictures) {
  // The list is shuffled, so sorting by rank must produce the preferred order, with UTF8_STRING
  // first and COMPOUND_TEXT last.
  QStringList byRank = {"COMPOUND_TEXT", "STRING", "text/plain", "UTF8_STRING", "TEXT", "text/plain;charset=utf-8"};
  std::sort(byRank.begin(), byRank.end(), [](const QString& a, const QString& b) {
    return ClipboardTypes::textTargetRank(a) < ClipboardTypes::textTargetRank(b);
  });
  EXPECT_EQ(byRank, QStringList({"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT",
                                 "COMPOUND_TEXT"}));
  // −1 marks a target outside the plain-text ranking; HTML and UTF-16 text both get it.
  EXPECT_EQ(ClipboardTypes::textTargetRank("text/html"), -1);
  EXPECT_EQ(ClipboardTypes::textTargetRank("text/plain;charset=utf-16"), -1);

  EXPECT_EQ(ClipboardTypes::pictureMimeType("PNGf"), "image/png");
  // Code lookup is case-blind, so jpeg finds JPEG.
  EXPECT_EQ(ClipboardTypes::pictureMimeType("jpeg"), "image/jpeg");
  // The code of a registered image target counts as a picture, not only the fixed ones.
  EXPECT_TRUE(ClipboardTypes::isPictureCode(ClipboardTypes::codeFor("image/webp")));
  EXPECT_FALSE(ClipboardTypes::isPictureCode("TEXT"));
  EXPECT_FALSE(ClipboardTypes::isPictureCode("zzzz"));
}

// --- the registry file ------------------------------------------------------------------------

class TypeRegistryTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  // Only writeFile creates prefs, so a registry built without it must create the folder itself to
  // save, as the read-back checks require.
  QString path() const { return dir.filePath("prefs/Tamberlocke Types"); }
  void writeFile(const QByteArray& bytes) {
    QDir().mkpath(dir.filePath("prefs"));
    QFile f(path());
    // An ASSERT inside a void helper only returns from the helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

// A code comes from the last path part: a leading x- and punctuation are dropped, letters are
// lowercased, the first four are kept, and short codes are padded with spaces. A name with no
// letters gives data. When a code is taken, its last letter becomes 0, 1, 2… until one is free.
TEST_F(TypeRegistryTest, ProposesCodesFromTheTargetName) {
  auto none = [](const QString&) { return false; };
  EXPECT_EQ(TypeRegistry::proposeCode("chromium/x-web-custom-data", none), "webc");
  EXPECT_EQ(TypeRegistry::proposeCode("text/_moz_htmlcontext", none), "mozh");
  EXPECT_EQ(TypeRegistry::proposeCode("application/x-bin", none), "bin ");
  EXPECT_EQ(TypeRegistry::proposeCode("PIXMAP", none), "pixm");
  EXPECT_EQ(TypeRegistry::proposeCode("///", none), "data");
  QSet<QString> taken{"webc", "web0", "web1"};
  EXPECT_EQ(TypeRegistry::proposeCode("chromium/x-web-custom-data", [&](const QString& c) { return taken.contains(c); }),
            "web2");
}

// 2003 targets, three of them resembling fixed ones, must get codes that differ even with case
// folded and stay off the fixed table. A new instance reading the saved file must return the same
// codes.
TEST_F(TypeRegistryTest, GivesManyTargetsDistinctLastingCodes) {
  QStringList targets;
  for (int i = 0; i < 2000; ++i) targets << QString("application/x-tl-many-%1").arg(i);
  targets << "text/plain;charset=iso-8859-1" << "TEXTS" << "text/x-html";
  QStringList codes;
  {
    TypeRegistry reg(path());
    codes = reg.codesFor(targets);
    EXPECT_EQ(reg.codeFor(targets[7]), codes[7]);
  }
  QSet<QString> folded;
  for (const QString& c : codes) {
    EXPECT_EQ(c.size(), 4);
    EXPECT_FALSE(ClipboardTypes::isFixedCode(c)) << c.toStdString();  // never "text", "html", ...
    folded.insert(c.toCaseFolded());
  }
  EXPECT_EQ(folded.size(), targets.size());

  TypeRegistry again(path());
  EXPECT_EQ(again.size(), targets.size());
  EXPECT_EQ(again.codesFor(targets), codes);
  // targetFor is case-blind, and an unknown code gives an empty string.
  EXPECT_EQ(again.targetFor(codes[42].toUpper()), targets[42]);
  EXPECT_EQ(again.targetFor("none"), "");
}

TEST_F(TypeRegistryTest, DamagedFileKeepsWhatIsSoundAndStartsFreshForTheRest) {
  const QByteArray good = "abcd\tapplication/x-kept\n";
  // Each case hides the sound line abcd → application/x-kept among rejected ones.
  const struct { const char* name; QByteArray bytes; } cases[] = {
      {"binary garbage", QByteArray("\x00\xff\xfe\x01\t\t\n\x80\x81\n", 10) + good},
      {"no tab, short code, long code", "abc\tx/one\nabcde\tx/two\nabcd x/three\n" + good},
      {"code of the fixed table", "text\tx/four\nHTML\tx/five\n" + good},
      {"target of the fixed table or protocol", "zzz1\ttext/html\nzzz2\tTARGETS\nzzz3\tUTF8_STRING\n" + good},
      {"repeated code and target", good + "ABCD\tx/six\nqqqq\tapplication/x-kept\n"},
      {"control characters and CRLF", "ab\x01" "d\tx/seven\nabcd\tapplication/x-kept\r\n"},
      {"truncated", good + "wxyz\tapplication/x-cut"},
      {"code beyond Latin-1", "\u20ac\u20ac\u20ac\u20ac\tx/one\n\u20ac\u20ac\u20ac\u20ad\tx/two\n" + good},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.bytes);
    TypeRegistry reg(path());
    // The sound entry survives. Every target from a rejected line gets a fresh four-character code
    // that never folds to abcd.
    EXPECT_EQ(reg.codeFor("application/x-kept"), "abcd");
    for (const char* t : {"x/one", "x/two", "x/three", "x/four", "x/five", "x/six", "x/seven"}) {
      const QString code = reg.codeFor(t);
      EXPECT_EQ(code.size(), 4);
      EXPECT_FALSE(ClipboardTypes::isFixedCode(code));
      EXPECT_NE(code.toCaseFolded(), QString("abcd"));
    }
    // what it saved reads back the same
    TypeRegistry again(path());
    EXPECT_EQ(again.codeFor("application/x-kept"), "abcd");
    // Codes handed out during the load were saved, so a new instance agrees with them.
    EXPECT_EQ(again.codeFor("x/one"), reg.codeFor("x/one"));
  }
}

TEST_F(TypeRegistryTest, CodesBeyondLatin1AreSkippedOnceAndNeverWritten) {
  writeFile("\u20ac\u20ac\u20ac\u20ac\tapplication/x-one\n\u20ac\u20ac\u20ac\u20ad\tapplication/x-two\n"
            "caf\u00e9\tapplication/x-three\n");
  // Codes that are not four Latin-1 characters are dropped with one warning for the whole file,
  // not one per line. café is Latin-1 and stays, and the dropped targets later get codes proposed
  // from their names.
  testing::internal::CaptureStderr();
  TypeRegistry reg(path());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(reg.size(), 1);
  EXPECT_EQ(reg.codeFor("application/x-three"), QString::fromUtf8("caf\u00e9"));
  const QString one = reg.codeFor("application/x-one"), two = reg.codeFor("application/x-two");
  EXPECT_EQ(one, "one ");
  EXPECT_EQ(two, "two ");
  const size_t first = said.find("not four Latin-1 characters");
  EXPECT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("not four Latin-1 characters", first + 1), std::string::npos) << said;

  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The rewritten file leaves out the dropped lines.
  EXPECT_FALSE(f.readAll().contains("\u20ac"));
  TypeRegistry again(path());
  EXPECT_EQ(again.targetFor("one "), "application/x-one");
  EXPECT_EQ(again.targetFor("two "), "application/x-two");
}

// The registry path is a folder, so nothing can be saved, yet codes stay distinct and stable
// within the instance.
TEST_F(TypeRegistryTest, WorksWithoutAWritableFile) {
  QDir().mkpath(path());  // a folder where the file should be
  TypeRegistry reg(path());
  const QString a = reg.codeFor("application/x-one");
  const QString b = reg.codeFor("application/x-two");
  EXPECT_EQ(a.size(), 4);
  EXPECT_NE(a, b);
  EXPECT_EQ(reg.codeFor("application/x-one"), a);
  EXPECT_EQ(reg.targetFor(b), "application/x-two");
}
