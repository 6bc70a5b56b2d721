/*
 * Reads UTF-8 text through a QFile and writes it through an AtomicFile, so the target path changes
 * only when the output stream commits. After Close, an input stream answers empty text and end of
 * file. An output stream must be closed or destroyed for its text to reach the path. The
 * beforeRename callback given at creation is passed to AtomicFile::commit at that point.
 */
#include "platform/files/TextStreams.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/IOError.h"

#include <QFileInfo>

namespace tl {

std::unique_ptr<TextInputStream> TextInputStream::open(const QString& path) {
  std::unique_ptr<TextInputStream> s(new TextInputStream);
  // A folder is refused before opening, with its own reason, rather than left to whatever
  // QFile::open reports for it.
  if (QFileInfo(path).isDir()) throw IOError(QStringLiteral("cannot read the folder %1").arg(path), QStringLiteral("it is a folder"));
  s->file_ = std::make_unique<QFile>(path);
  if (!s->file_->open(QIODevice::ReadOnly))
    throw IOError(QStringLiteral("cannot read %1: %2").arg(path, s->file_->errorString()), asReason(s->file_->errorString()));
  return s;
}

// At end of file this returns an empty string, the same as an empty line, so callers tell them
// apart with EndOfFile. Bytes are decoded only once the whole line is read, so multi-byte UTF-8
// sequences stay whole.
QString TextInputStream::ReadLine() {
  if (!file_) return {};
  QByteArray line;
  char c;
  while (file_->getChar(&c)) {
    if (c == '\n') break;
    if (c == '\r') {
      char next;
      // The peek consumes the LF only when it directly follows the CR, so "a\r\nb" reads as "a"
      // then "b", and a lone CR leaves the next byte for the next line.
      if (file_->peek(&next, 1) == 1 && next == '\n') file_->getChar(&next);
      break;
    }
    line.append(c);
  }
  return QString::fromUtf8(line);
}

QString TextInputStream::ReadAll() { return file_ ? QString::fromUtf8(file_->readAll()) : QString(); }

bool TextInputStream::EndOfFile() { return !file_ || file_->atEnd(); }

void TextInputStream::Close() { file_.reset(); }

std::unique_ptr<TextOutputStream> TextOutputStream::create(const QString& path,
                                                           std::function<void(const QString& target)> beforeRename) {
  std::unique_ptr<TextOutputStream> s(new TextOutputStream);
  s->out_ = std::make_unique<AtomicFile>(path);
  s->beforeRename_ = std::move(beforeRename);
  return s;
}

TextOutputStream::~TextOutputStream() {
  closeFromDestructor(out_, [this] { Close(); });
}

void TextOutputStream::Write(const QString& text) {
  if (!out_ || !out_->isOpen()) throw IOError(QStringLiteral("cannot write: the file is closed"));
  out_->write(text.toUtf8());
}

void TextOutputStream::WriteLine(const QString& text) { Write(text + u'\n'); }

void TextOutputStream::Close() {
  // This runs before the open test, so a recorded write failure is reported even once the file is
  // no longer open.
  if (out_ && out_->failed()) throw IOError(QStringLiteral("cannot save: an earlier write failed"));
  if (!out_ || !out_->isOpen()) return;
  out_->commit(beforeRename_);
}

}  // namespace tl
