#include "platform/clipboard/ClipboardMBS.h"

#include "platform/clipboard/ClipboardService.h"
#include "platform/clipboard/TextFlavours.h"

namespace tl {

ClipboardMBS::ClipboardMBS() : snapshot_(ClipboardService::instance().current()) {}

uint32_t ClipboardMBS::Handle() const { return snapshot_->token; }

bool ClipboardMBS::Concealed() const { return snapshot_->concealed; }

int ClipboardMBS::ScrapFlavorCount() const { return int(snapshot_->flavours.size()); }

QString ClipboardMBS::ScrapFlavorType(int i) const {
  if (i < 0 || i >= ScrapFlavorCount()) return {};
  return snapshot_->flavours[size_t(i)].type;
}

bool ClipboardMBS::DataAvailable(const QString& type) const { return snapshot_->find(type) != nullptr; }

QByteArray ClipboardMBS::GetData(const QString& type) const {
  const ClipFlavour* f = snapshot_->find(type);
  return f ? f->data : QByteArray();
}

bool ClipboardMBS::TextAvailable() const { return DataAvailable(QStringLiteral("TEXT")); }

QString ClipboardMBS::GetText() const { return QString::fromUtf8(GetData(QStringLiteral("TEXT"))); }

bool ClipboardMBS::UnicodeTextAvailable() const { return DataAvailable(QStringLiteral("utxt")); }

QString ClipboardMBS::GetUnicodeText() const { return cliptext::utf16ToString(GetData(QStringLiteral("utxt"))); }

bool ClipboardMBS::PictAvailable() const { return DataAvailable(QStringLiteral("PICT")); }

void ClipboardMBS::Close() {}  // nothing to release: the snapshot goes with the object

}  // namespace tl
