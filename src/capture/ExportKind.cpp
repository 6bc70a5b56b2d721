/*
 * Picks the export kind from the window's flavour label and the start of its text. Text labels win
 * over picture and sound labels, and text that begins with a URL scheme becomes "url ".
 */
#include "capture/ExportKind.h"

#include "platform/strings/Strings.h"

namespace ExportKind {

namespace {

bool labelIs(const QString& label, const char* name) { return tl::equalsNoCase(label, QLatin1String(name)); }
bool labelHas(const QString& label, const char* part) { return tl::containsNoCase(label, QLatin1String(part)); }

}  // namespace

QString clippingtype(const QString& typeLabel, const QString& text) {
  // TypeText joins flavour names with two spaces, so "TEXT " matches the TEXT flavour plus its
  // separator; "snd  " below works the same way.
  const bool hasText = labelIs(typeLabel, "Styled Text") || labelHas(typeLabel, "TEXT ");
  if (hasText && urltest(text)) return QStringLiteral("url ");
  if (hasText) return QStringLiteral("TEXT");
  if (labelIs(typeLabel, "Picture") || labelHas(typeLabel, "PICT ")) return QStringLiteral("PICT");
  if (labelIs(typeLabel, "Sound") || labelHas(typeLabel, "snd  ")) return QStringLiteral("snd ");
  return QString();
}

bool urltest(const QString& text) {
  static const char* const kSchemes[] = {"http:", "https:", "ftp:",  "afp:", "mailto:",
                                         "telnet:", "news:", "nntp:", "file:", "gopher:"};
  for (const char* scheme : kSchemes) {
    const QString plain = QLatin1String(scheme);
    const QString bracketed = QLatin1Char('<') + plain;
    if (tl::equalsNoCase(text.left(plain.size()), plain)) return true;
    if (tl::equalsNoCase(text.left(bracketed.size()), bracketed)) return true;
  }
  return false;
}

}  // namespace ExportKind
