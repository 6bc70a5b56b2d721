// The framework's clipboard object. The first write through a new object replaces the whole
// system clipboard; later writes through the same object add flavours (a type written again
// replaces its data in place). Every write is the current clipboard at once, with a new token.
// The readers look at the current clipboard.
#pragma once
#include "platform/clipboard/ClipSnapshot.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

namespace tl {

class Clipboard {
public:
  void SetText(const QString& text);                             // "TEXT" as UTF-8
  void AddRawData(const QByteArray& data, const QString& type);  // data under a four-character type
  void AddMacData(const QByteArray& data, const QString& type) { AddRawData(data, type); }
  // Many flavours in one write, as if added one after another.
  void AddRawData(std::vector<ClipFlavour> flavours);
  void SetPicture(const QImage& picture);                        // "PNGf" and its "PICT"

  QString Text() const;
  bool TextAvailable() const;
  bool RawDataAvailable(const QString& type) const;
  QByteArray RawData(const QString& type) const;

  void Close();

private:
  void put(std::vector<ClipFlavour> add);

  std::vector<ClipFlavour> written_;
  QHash<QString, size_t> indexOf_;  // case-folded type -> its place in written_
};

}  // namespace tl
