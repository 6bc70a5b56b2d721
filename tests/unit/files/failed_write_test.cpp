// A stream whose write failed never replaces the file it was meant to replace.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOError.h"
#include "platform/files/TextStreams.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs body with a file size limit of 1000 bytes, as a nearly full disk would impose.
template <typename F>
void withSmallDisk(F body) {
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  body();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
}

}  // namespace

TEST(FailedWrite, BinaryAndTextStreamsKeepTheOldFile) {
  QTemporaryDir tmp;
  const QString path = tmp.path() + "/doc";
  for (int kind = 0; kind < 2; ++kind) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents");
    f.close();
    // The stream outlives the failure: by the time it closes, the disk has room again.
    std::unique_ptr<tl::BinaryStream> binary;
    std::unique_ptr<tl::TextOutputStream> text;
    if (kind == 0) binary = tl::FolderItem(path).CreateBinaryFile();
    else text = tl::FolderItem(path).CreateTextFile();
    withSmallDisk([&] {
      try {
        for (int i = 0; i < 100; ++i) {
          if (binary) binary->Write(QByteArray(100, 'x'));
          else text->Write(QString(100, 'x'));
        }
        ADD_FAILURE() << "the write should fail";
      } catch (const tl::IOError&) {
      }
    });
    if (binary) {
      EXPECT_THROW(binary->Close(), tl::IOError);
    }
    binary.reset();
    text.reset();
    EXPECT_EQ(readAll(path), QByteArray("old contents")) << kind;
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
  }
}
