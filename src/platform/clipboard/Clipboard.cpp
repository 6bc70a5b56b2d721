#include "platform/clipboard/Clipboard.h"

#include "platform/clipboard/ClipboardService.h"

#include <QBuffer>

namespace tl {

namespace {

// Our own copy of the bytes: data that only points at someone else's memory is copied.
QByteArray owned(const QByteArray& data) {
  QByteArray copy = data;
  if (!copy.isEmpty() && !copy.data_ptr().d_ptr()) copy = QByteArray(data.constData(), data.size());
  return copy;
}

ClipSnapshotPtr current() { return ClipboardService::instance().current(); }

}  // namespace

void Clipboard::put(std::vector<ClipFlavour> add) {
  for (ClipFlavour& f : add) {
    const QString key = f.type.toCaseFolded();
    const auto same = indexOf_.constFind(key);
    if (same != indexOf_.constEnd()) {
      written_[same.value()].data = std::move(f.data);
    } else {
      indexOf_.insert(key, written_.size());
      written_.push_back(std::move(f));
    }
  }
  ClipboardService::instance().write(written_);
}

void Clipboard::SetText(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  utf8.squeeze();  // the encoder leaves room for three bytes per character
  put({{QStringLiteral("TEXT"), std::move(utf8)}});
}

void Clipboard::AddRawData(const QByteArray& data, const QString& type) { put({{type, owned(data)}}); }

void Clipboard::AddRawData(std::vector<ClipFlavour> flavours) {
  for (ClipFlavour& f : flavours) f.data = owned(f.data);
  put(std::move(flavours));
}

void Clipboard::SetPicture(const QImage& picture) {
  // A picture that could not be read leaves nothing (but still replaces the clipboard).
  std::vector<ClipFlavour> add;
  if (!picture.isNull()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.save(&buffer, "PNG")) add.push_back({QStringLiteral("PNGf"), png});
  }
  put(std::move(add));
}

QString Clipboard::Text() const {
  const ClipFlavour* f = current()->find(QStringLiteral("TEXT"));
  return f ? QString::fromUtf8(f->data) : QString();
}

bool Clipboard::TextAvailable() const { return current()->find(QStringLiteral("TEXT")) != nullptr; }

bool Clipboard::RawDataAvailable(const QString& type) const { return current()->find(type) != nullptr; }

QByteArray Clipboard::RawData(const QString& type) const {
  const ClipFlavour* f = current()->find(type);
  return f ? f->data : QByteArray();
}

void Clipboard::Close() {}  // every write is already on the clipboard

}  // namespace tl
