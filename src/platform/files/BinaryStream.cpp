/*
 * Implements a stream that holds either a QFile for reading or an AtomicFile for writing, never
 * both, so each method checks which pointer is set. Numbers pass through readNumber and
 * writeNumber, which keep bytes most significant first and reverse them when LittleEndian is set,
 * so the typed methods handle big-endian order only. Close commits a written file through the
 * AtomicFile with the hook given at creation; the destructor reaches Close through
 * closeFromDestructor.
 */
#include "platform/files/BinaryStream.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/IOError.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace tl {

std::unique_ptr<BinaryStream> BinaryStream::openForReading(const QString& path) {
  std::unique_ptr<BinaryStream> s(new BinaryStream);
  s->path_ = path;
  if (QFileInfo(path).isDir()) throw IOError(QStringLiteral("cannot read the folder %1").arg(path), QStringLiteral("it is a folder"));
  s->in_ = std::make_unique<QFile>(path);
  if (!s->in_->open(QIODevice::ReadOnly))
    throw IOError(QStringLiteral("cannot read %1: %2").arg(path, s->in_->errorString()), asReason(s->in_->errorString()));
  return s;
}

std::unique_ptr<BinaryStream> BinaryStream::createForWriting(const QString& path,
                                                             std::function<void(const QString& target)> beforeRename) {
  std::unique_ptr<BinaryStream> s(new BinaryStream);
  s->path_ = path;
  // The temporary file is created here, so a folder that cannot be written fails at creation
  // rather than at the first write.
  s->out_ = std::make_unique<AtomicFile>(path);
  s->beforeRename_ = std::move(beforeRename);
  return s;
}

BinaryStream::~BinaryStream() {
  // During stack unwinding the written file is dropped; otherwise it is committed, and any
  // std::exception from that is swallowed.
  closeFromDestructor(out_, [this] { Close(); });
}

QByteArray BinaryStream::Read(qint64 count) {
  if (!in_ || count <= 0) return {};
  // Never allocate more than what is left of the file.
  count = std::min(count, in_->size() - in_->pos());
  if (count <= 0) return {};
  return in_->read(count);
}

QByteArray BinaryStream::readNumber(int size) {
  QByteArray bytes = Read(size);
  // A short read at the end of the file gives all zero bytes, so any number read past the end is
  // 0.
  if (bytes.size() < size) return QByteArray(size, '\0');
  // With LittleEndian, bytes 01 00 00 00 turn into 00 00 00 01 and ReadInt32 returns 1.
  if (LittleEndian) std::reverse(bytes.begin(), bytes.end());
  return bytes;  // most significant byte first
}

double BinaryStream::ReadDouble() {
  const QByteArray b = readNumber(8);
  uint64_t bits = 0;
  for (char c : b) bits = (bits << 8) | uint8_t(c);
  double value;
  // The 64 bits are the IEEE-754 pattern, copied into the double without conversion.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int32_t BinaryStream::ReadInt32() {
  const QByteArray b = readNumber(4);
  uint32_t v = 0;
  for (char c : b) v = (v << 8) | uint8_t(c);
  return int32_t(v);
}

int16_t BinaryStream::ReadInt16() {
  const QByteArray b = readNumber(2);
  // readNumber always returns two bytes, so both indexes are in range.
  return int16_t((uint8_t(b[0]) << 8) | uint8_t(b[1]));
}

// Zero at end of file.
uint8_t BinaryStream::ReadByte() { return uint8_t(readNumber(1)[0]); }

// True for a writing stream, which has no input.
bool BinaryStream::EndOfFile() const { return !in_ || in_->atEnd(); }

qint64 BinaryStream::Length() const {
  if (in_) return in_->size();
  // For a writing stream, length and position are both the number of bytes written so far.
  return out_ ? out_->size() : 0;
}

qint64 BinaryStream::Position() const {
  if (in_) return in_->pos();
  return out_ ? out_->size() : 0;
}

void BinaryStream::setPosition(qint64 position) {
  // Clamped to the file's extent; does nothing when writing.
  if (in_) in_->seek(std::clamp<qint64>(position, 0, in_->size()));
}

void BinaryStream::Write(const QByteArray& bytes) {
  // After a commit or a failed write the AtomicFile is closed, so further writes throw here.
  if (!out_ || !out_->isOpen()) throw IOError(QStringLiteral("cannot write %1: not open for writing").arg(path_));
  out_->write(bytes);
}

void BinaryStream::writeNumber(QByteArray bytes) {
  // Numbers arrive most significant first and are reversed for little-endian output.
  if (LittleEndian) std::reverse(bytes.begin(), bytes.end());
  Write(bytes);
}

void BinaryStream::WriteDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  QByteArray b;
  for (int shift = 56; shift >= 0; shift -= 8) b.append(char(bits >> shift));
  writeNumber(b);
}

void BinaryStream::WriteInt32(int32_t value) {
  const uint32_t v = uint32_t(value);
  writeNumber(QByteArray{} .append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v)));
}

void BinaryStream::WriteInt16(int16_t value) {
  const uint16_t v = uint16_t(value);
  writeNumber(QByteArray{}.append(char(v >> 8)).append(char(v)));
}

void BinaryStream::WriteByte(uint8_t value) { Write(QByteArray(1, char(value))); }

void BinaryStream::Close() {
  if (in_) {
    in_.reset();
    return;
  }
  // A failed write already discarded the data, so closing reports the failure instead of
  // committing.
  if (out_ && out_->failed()) throw IOError(QStringLiteral("cannot save %1: an earlier write failed").arg(path_));
  if (out_ && out_->isOpen()) {
    // After the commit the AtomicFile is closed, so a second Close skips this.
    out_->commit(beforeRename_);
  }
}

}  // namespace tl
