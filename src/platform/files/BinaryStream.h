// A byte stream over a file: opened for reading, or created for writing (the new contents replace
// the file when the stream closes). Numbers are big-endian unless LittleEndian is set.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace tl {

class AtomicFile;

class BinaryStream {
 public:
  // Used by FolderItem; throw IOError.
  static std::unique_ptr<BinaryStream> openForReading(const QString& path);
  // beforeRename runs with the file's path just before the new file is put in place (it writes
  // the sidecar).
  static std::unique_ptr<BinaryStream> createForWriting(const QString& path,
                                                        std::function<void(const QString& target)> beforeRename);
  ~BinaryStream();  // closes; a written file is put in place with what was written so far

  bool LittleEndian = false;

  // Reading. Reads stop at the end of the file: Read gives fewer bytes, numbers read short give 0.
  QByteArray Read(qint64 count);
  double ReadDouble();
  int32_t ReadInt32();
  int16_t ReadInt16();
  uint8_t ReadByte();
  bool EndOfFile() const;  // the framework's EOF (a C macro name)
  qint64 Length() const;
  qint64 Position() const;
  void setPosition(qint64 position);  // reading only

  // Writing; throw IOError on a read-only stream or when the disk refuses.
  void Write(const QByteArray& bytes);
  void WriteDouble(double value);
  void WriteInt32(int32_t value);
  void WriteInt16(int16_t value);
  void WriteByte(uint8_t value);

  // Puts a written file in place (throws IOError when that fails); closing twice does nothing.
  void Close();

 private:
  BinaryStream() = default;
  QByteArray readNumber(int size);
  void writeNumber(QByteArray bytes);

  QString path_;
  std::unique_ptr<QFile> in_;
  std::unique_ptr<AtomicFile> out_;
  std::function<void(const QString& target)> beforeRename_;
};

}  // namespace tl
