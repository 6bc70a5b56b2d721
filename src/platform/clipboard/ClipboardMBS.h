// The kit's clipboard reader: answers every question from the snapshot that was current when the
// object was made, so all reads through one object see one clipboard.
#pragma once
#include "platform/clipboard/ClipSnapshot.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tl {

class ClipboardMBS {
public:
  ClipboardMBS();

  // The change token: different after every rewrite of the clipboard, the same while it is not.
  uint32_t Handle() const;
  int ScrapFlavorCount() const;
  QString ScrapFlavorType(int i) const;  // 0-based; empty when out of range
  // Types compare case-blind.
  bool DataAvailable(const QString& type) const;
  QByteArray GetData(const QString& type) const;  // empty when absent
  bool TextAvailable() const;                     // "TEXT"
  QString GetText() const;                        // "TEXT" as UTF-8
  bool UnicodeTextAvailable() const;              // "utxt"
  QString GetUnicodeText() const;                 // "utxt" as UTF-16 in the machine's order
  bool PictAvailable() const;                     // "PICT"
  // A password manager marked the clipboard secret: it has no flavours and is not to be kept.
  bool Concealed() const;
  void Close();

private:
  ClipSnapshotPtr snapshot_;
};

}  // namespace tl
