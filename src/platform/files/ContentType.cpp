/*
 * Turns a MIME type into a type code through Qt's MIME database, either for a file on disk or for
 * a type's name. Both entry points go through codeOf, which walks the picture table in order and
 * then tries text/plain, so the first entry the type inherits decides the code.
 */
#include "platform/files/ContentType.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace tl {

namespace {

QString codeOf(const QMimeType& mime) {
  if (!mime.isValid()) return {};
  static const struct {
    const char* mime;
    const char* code;
  } kPictures[] = {{"image/x-pict", "PICT"},  {"image/jpeg", "JPEG"}, {"image/png", "PNGf"},
                   {"image/vnd.adobe.photoshop", "8BPS"}, {"image/tiff", "TIFF"},
                   {"application/pdf", "PDF "}, {"image/gif", "GIFf"}};
  // inherits() also holds for the type itself and its aliases.
  for (const auto& p : kPictures)
    if (mime.inherits(QLatin1String(p.mime))) return QLatin1String(p.code);
  if (mime.inherits(QStringLiteral("text/plain"))) return QStringLiteral("TEXT");
  return {};
}

}  // namespace

QString typeCodeFromContent(const FolderItem& file) {
  // A none item, a folder or a missing path gives no code before the database is asked.
  if (!file) return {};
  const QFileInfo info(file.AbsolutePath());
  if (!info.isFile()) return {};
  return codeOf(QMimeDatabase().mimeTypeForFile(info));
}

QString typeCodeOfContentType(const QString& mimeName) { return codeOf(QMimeDatabase().mimeTypeForName(mimeName)); }

}  // namespace tl
