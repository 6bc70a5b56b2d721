// Damaged and hostile files of the test data, each with the outcome the program owes it.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "app/DocumentReader.h"
#include "capture/ClipdataWriter.h"
#include "capture/SavedClipboard.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/files/FolderItem.h"
#include "platform/files/ResourceFork.h"
#include "platform/files/ResourceMap.h"
#include "platform/files/Sidecar.h"
#include "platform/picture/Pict.h"
#include "platform/picture/PsdReader.h"

namespace {

QString dataPath(const char* name) { return QDir(QStringLiteral(TL_TEST_DATA)).filePath(QString::fromLatin1(name)); }

QByteArray dataFile(const char* name) {
  QFile f(dataPath(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// A file "doc" in a fresh folder whose sidecar holds these bytes.
QString fileWithSidecar(const QTemporaryDir& dir, const QByteArray& sidecar) {
  const QString path = dir.filePath(QStringLiteral("doc"));
  QFile data(path);
  EXPECT_TRUE(data.open(QIODevice::WriteOnly));
  QFile side(tl::sidecarPath(path));
  EXPECT_TRUE(side.open(QIODevice::WriteOnly));
  side.write(sidecar);
  return path;
}

void picture40Bitmaps(const QByteArray& bytes) {
  // 40 bitmaps of 65535 x 256 pixels: past the budget of the whole picture at the fifth, known
  // from their declared sizes before any is decoded (its memory: bench/picture_bench).
  EXPECT_TRUE(tl::BuildPictureWithPicHandleDataMBS(bytes).isNull());
}

void psdHugeSides(const QByteArray& bytes) {
  // Sides of 0xFFFFFFFF: refused before their product is taken.
  EXPECT_TRUE(tl::readPsd(bytes).isNull());
  EXPECT_TRUE(tl::openAsPicture(dataPath("psd-huge-sides.psd")).isNull());
}

void damagedJpeg(const QByteArray& bytes) {
  // Its header reads, its data does not decode: no picture to wrap, import or show.
  EXPECT_TRUE(tl::pictFromImageData(bytes, "image/jpeg").isEmpty());
  writeClipdata(std::vector<clipdata>{{QStringLiteral("JPEG"), bytes}});
  const tl::ClipSnapshotPtr now = tl::ClipboardService::instance().current();
  ASSERT_EQ(now->flavours.size(), 1u);
  EXPECT_EQ(now->flavours[0].type, QStringLiteral("JPEG"));
  EXPECT_THROW(DocumentReader::read(tl::FolderItem(dataPath("damaged-jpeg.jpg")), false), tl::IOError);
}

void progressiveJpegHugeSides(const QByteArray& bytes) {
  // 32767 x 32767 declared: past the pixel budget from its header alone, before any decoding (its
  // memory: bench/picture_bench). Not wrapped, not imported; its own flavour is kept as it is.
  EXPECT_TRUE(tl::pictFromImageData(bytes, "image/jpeg").isEmpty());
  EXPECT_TRUE(tl::openAsPicture(dataPath("progressive-jpeg-huge-sides.jpg")).isNull());
  writeClipdata(std::vector<clipdata>{{QStringLiteral("JPEG"), bytes}});
  const tl::ClipSnapshotPtr now = tl::ClipboardService::instance().current();
  ASSERT_EQ(now->flavours.size(), 1u);
  EXPECT_EQ(now->flavours[0].type, QStringLiteral("JPEG"));
  EXPECT_EQ(now->flavours[0].data, bytes);
  EXPECT_THROW(DocumentReader::read(tl::FolderItem(dataPath("progressive-jpeg-huge-sides.jpg")), false), tl::IOError);
}

void saved2000Flavours(const QByteArray& bytes) {
  const SavedClipboard::Contents doc = SavedClipboard::read(bytes);
  EXPECT_FALSE(doc.damaged);
  ASSERT_EQ(doc.flavours.size(), 2000u);
  QSet<QString> types;
  for (const clipdata& f : doc.flavours) {
    EXPECT_TRUE(f.data.isEmpty());
    types.insert(f.name);
  }
  EXPECT_EQ(types.size(), 2000);

  // Imported whole: the whole list on the clipboard, in file order.
  writeClipdata(doc.flavours);
  const tl::ClipSnapshotPtr now = tl::ClipboardService::instance().current();
  ASSERT_EQ(now->flavours.size(), 2000u);
  for (size_t i = 0; i < doc.flavours.size(); ++i) ASSERT_EQ(now->flavours[i].type, doc.flavours[i].name) << i;
}

void appleDoubleTwoForks(const QByteArray& bytes) {
  const std::optional<tl::AppleDouble> side = tl::AppleDouble::parse(bytes);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->resourceFork, QByteArray("AAAA"));

  // Rewritten by the files layer when type and creator change: the same fork, the other kept.
  QTemporaryDir dir;
  const QString path = fileWithSidecar(dir, bytes);
  const tl::FolderItem file(path);
  ASSERT_TRUE(file.setMacType(QStringLiteral("TEXT")));
  ASSERT_TRUE(file.setMacCreator(QStringLiteral("ttxt")));
  const std::optional<tl::AppleDouble> again = tl::readSidecar(path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->type(), "TEXT");
  EXPECT_EQ(again->resourceFork, QByteArray("AAAA"));
  ASSERT_EQ(again->otherEntries.size(), 1);
  EXPECT_EQ(again->otherEntries[0].data, QByteArray("BBBB"));
  EXPECT_EQ(tl::AppleDouble::parse(again->serialize())->resourceFork, QByteArray("AAAA"));
}

void resourceForkLatin1Names(const QByteArray& bytes) {
  const std::optional<QList<tl::Resource>> read = tl::parseResourceFork(bytes);
  ASSERT_TRUE(read);
  ASSERT_FALSE(read->isEmpty());
  bool notUtf8 = false;
  for (const tl::Resource& r : *read) notUtf8 = notUtf8 || QString::fromUtf8(r.name).toUtf8() != r.name;
  EXPECT_TRUE(notUtf8) << "the fixture holds names that are not UTF-8";

  // Rebuilt through the files layer after a change: every name's bytes as they were.
  tl::AppleDouble side;
  side.resourceFork = bytes;
  QTemporaryDir dir;
  const QString path = fileWithSidecar(dir, side.serialize());
  {
    const std::unique_ptr<tl::ResourceFork> fork = tl::FolderItem(path).OpenResourceFork();
    fork->AddResource("added", QStringLiteral("ADDD"), 1, QStringLiteral("new"));
    fork->Close();
  }
  const std::optional<QList<tl::Resource>> back = tl::parseResourceFork(*tl::readSidecar(path)->resourceFork);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), read->size() + 1);
  for (const tl::Resource& r : *read) {
    const auto same = std::find_if(back->begin(), back->end(),
                                   [&](const tl::Resource& b) { return b.type == r.type && b.id == r.id; });
    ASSERT_NE(same, back->end());
    EXPECT_EQ(same->name, r.name) << r.type.toStdString() << r.id;
    EXPECT_EQ(same->data, r.data);
  }
}

}  // namespace

TEST(HostileFiles, EachGetsItsSoundOutcome) {
  const struct {
    const char* file;
    std::function<void(const QByteArray&)> check;
  } cases[] = {
      {"picture-40-bitmaps.pict", picture40Bitmaps},
      {"psd-huge-sides.psd", psdHugeSides},
      {"damaged-jpeg.jpg", damagedJpeg},
      {"progressive-jpeg-huge-sides.jpg", progressiveJpegHugeSides},
      {"saved-2000-flavours.clp", saved2000Flavours},
      {"appledouble-two-forks.bin", appleDoubleTwoForks},
      {"resource-fork-latin1-names.bin", resourceForkLatin1Names},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    c.check(dataFile(c.file));
  }
}
