#include "platform/picture/Picture.h"

#include <QFile>
#include <QImageReader>
#include <cmath>

#ifdef TL_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

#include "platform/files/FolderItem.h"
#include "platform/picture/ImageHeader.h"
#include "platform/picture/Pict.h"
#include "platform/picture/PictParts.h"
#include "platform/picture/PsdReader.h"

namespace tl {

namespace {

// Whole files are read into memory only for the decoders of our own; larger ones are refused.
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

bool isPictVersionAt(const QByteArray& head, qsizetype start) {
  const QByteArray v1("\x11\x01", 2), v2("\x00\x11\x02\xFF", 4);
  return head.mid(start + 10, 2) == v1 || head.mid(start + 10, 4) == v2;
}

Picture readPdf(const QString& path) {
#ifdef TL_HAVE_POPPLER
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
  if (!doc || doc->isLocked() || doc->numPages() < 1) return {};
  std::unique_ptr<Poppler::Page> page = doc->page(0);
  if (!page) return {};
  const QSizeF points = page->pageSizeF();
  if (points.width() <= 0 || points.height() <= 0) return {};
  // 72 dots per inch: one pixel per point, less for pages too large for one image.
  double dpi = 72.0;
  const double pixels = points.width() * points.height();
  if (pixels > double(pict::kMaxPixels)) dpi *= std::sqrt(double(pict::kMaxPixels) / pixels);
  doc->setRenderHint(Poppler::Document::Antialiasing);
  doc->setRenderHint(Poppler::Document::TextAntialiasing);
  return Picture(page->renderToImage(dpi, dpi));
#else
  Q_UNUSED(path);
  return {};
#endif
}

QByteArray readWhole(QFile& file) {
  if (file.size() > kMaxFileBytes) return {};
  file.seek(0);
  return file.readAll();
}

}  // namespace

Picture openAsPicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return {};
  const QByteArray head = file.read(1024);
  if (head.contains("%PDF-")) return readPdf(path);
  if (head.startsWith("8BPS")) return Picture(readPsd(readWhole(file)));
  if (isPictVersionAt(head, 0) || isPictVersionAt(head, 512)) {
    Picture picture = BuildPictureWithPicHandleDataMBS(readWhole(file));
    if (!picture.isNull()) return picture;
  }
  file.seek(0);
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  // Paid from the budget of one picture by its header before it is decoded.
  if (!pict::budgetedSize(reader).isValid()) return {};
  return Picture(reader.read());
}

Picture openAsPicture(const FolderItem& file) { return file.isNull() ? Picture() : openAsPicture(file.AbsolutePath()); }

}  // namespace tl
