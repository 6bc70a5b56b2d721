/*
 * Maps X11 selection target names to four-character flavour codes and back. The fixed table and
 * the text-target ranking are checked first. Other targets go to the registry in one batch, and
 * codes known nowhere travel under a percent-escaped private target. Comparisons go through
 * normalized, so MIME names match regardless of case and blanks, while X atom names must match
 * exactly.
 */
#include "platform/clipboard/ClipboardTypes.h"

#include "platform/clipboard/TypeRegistry.h"
#include "platform/files/FolderItem.h"
#include "platform/strings/Strings.h"

#include <QUrl>

namespace tl {

namespace {

// One row of the fixed table. The targets are split on every lookup, and the first of them is the
// only one pictureMimeType inspects.
struct FixedType {
  const char* code;
  const char* targets;  // served in this order, separated by '|'
};

const FixedType kFixed[] = {
    {"TEXT", "UTF8_STRING|text/plain;charset=utf-8|text/plain|STRING|TEXT"},
    {"HTML", "text/html"},
    {"RTF ", "text/rtf"},
    {"utxt", "text/plain;charset=utf-16"},
    {"PNGf", "image/png"},
    {"JPEG", "image/jpeg"},
    {"GIFf", "image/gif"},
    {"TIFF", "image/tiff"},
    {"BMP ", "image/bmp"},
    {"PICT", "image/x-pict"},
    {"styl", "application/x-tamberlocke-styl"},
    {"snd ", "application/x-tamberlocke-snd"},
    {"url ", "text/uri-list"},
    {"gcpf", "x-special/gnome-copied-files"},
    {"mozu", "text/x-moz-url"},
};

// Read into "TEXT", best first.
const char* const kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain",
                                    "STRING",      "TEXT",                     "COMPOUND_TEXT"};

// These targets describe or drive the transfer rather than carry data, so codesFor gives them an
// empty code.
const char* const kProtocol[] = {"TARGETS", "TIMESTAMP",    "MULTIPLE",
                                 "DELETE",  "INCR",         "SAVE_TARGETS",
                                 "application/x-qt-image"};

const QString kPrivatePrefix = QStringLiteral("application/x-tamberlocke-type-");

// MIME names compare without letter case and blanks; X atom names (UTF8_STRING, STRING, TEXT) are upper case.
QString normalized(const QString& target) {
  // Example: " Text/Plain; Charset=UTF-8 " becomes "text/plain;charset=utf-8", while "utf8_string"
  // stays as it is and so matches no atom name.
  QString t = target.trimmed();
  if (t.contains(u'/')) {
    t = t.toLower();
    t.remove(u' ');
  }
  return t;
}

}  // namespace

QString ClipboardTypes::fixedCodeFor(const QString& target) {
  const QString t = normalized(target);
  // This is checked before the table so that every text target maps to "TEXT", COMPOUND_TEXT
  // included even though the table lacks it.
  if (textTargetRank(target) >= 0) return QStringLiteral("TEXT");
  for (const FixedType& f : kFixed) {
    const QStringList targets = QString::fromLatin1(f.targets).split(u'|');
    if (targets.contains(t)) return QString::fromLatin1(f.code);
  }
  return {};
}

QStringList ClipboardTypes::fixedTargetsFor(const QString& code) {
  for (const FixedType& f : kFixed)
    if (equalsNoCase(code, QString::fromLatin1(f.code))) return QString::fromLatin1(f.targets).split(u'|');
  return {};
}

bool ClipboardTypes::isFixedCode(const QString& code) {
  for (const FixedType& f : kFixed)
    if (equalsNoCase(code, QLatin1String(f.code))) return true;
  return false;
}

bool ClipboardTypes::isProtocolTarget(const QString& target) {
  const QString t = target.trimmed();
  if (t.startsWith(QLatin1String("INSERT_"))) return true;
  for (const char* p : kProtocol)
    if (t == QLatin1String(p) || normalized(t) == QLatin1String(p)) return true;
  return false;
}

int ClipboardTypes::textTargetRank(const QString& target) {
  const QString t = normalized(target);
  for (int i = 0; i < int(std::size(kTextTargets)); ++i)
    if (t == QLatin1String(kTextTargets[i])) return i;
  return -1;
}

QString ClipboardTypes::privateTargetFor(const QString& code) {
  // Example: code "ab c" gives "application/x-tamberlocke-type-ab%20c".
  return kPrivatePrefix + QString::fromLatin1(QUrl::toPercentEncoding(code));
}

QString ClipboardTypes::codeFromPrivateTarget(const QString& target) {
  if (!target.startsWith(kPrivatePrefix)) return {};
  const QString code = QUrl::fromPercentEncoding(target.mid(kPrivatePrefix.size()).toLatin1());
  // Only a decoded code of exactly four characters is accepted, so the bare prefix or an over-long
  // tail gives an empty code.
  return code.size() == 4 ? code : QString();
}

QString ClipboardTypes::codeFor(const QString& target) {
  return codesFor(QStringList{target}).value(0);
}

QStringList ClipboardTypes::codesFor(const QStringList& targets) {
  QStringList codes;
  QStringList unknown;
  codes.reserve(targets.size());
  for (const QString& t : targets) {
    QString code;
    if (!t.trimmed().isEmpty() && !isProtocolTarget(t)) {
      code = fixedCodeFor(t);
      if (code.isEmpty()) code = codeFromPrivateTarget(t);
      if (code.isEmpty()) unknown.append(t);
    }
    codes.append(code);
  }
  if (unknown.isEmpty()) return codes;
  const QStringList assigned = registry().codesFor(unknown);
  qsizetype next = 0;
  // This pass repeats the first pass's test, so it visits exactly the targets collected in
  // `unknown`, in the same order. A shorter registry answer leaves the rest empty. Example:
  // [TARGETS, image/png, x/a, x/b] gives ["", PNGf, first registry code, second registry code].
  for (qsizetype i = 0; i < targets.size(); ++i)
    if (codes[i].isEmpty() && !targets[i].trimmed().isEmpty() && !isProtocolTarget(targets[i]))
      codes[i] = assigned.value(next++);
  return codes;
}

QStringList ClipboardTypes::targetsFor(const QString& code) {
  QStringList fixed = fixedTargetsFor(code);
  if (!fixed.isEmpty()) return fixed;
  const QString registered = registry().targetFor(code);
  if (!registered.isEmpty()) return {registered};
  return {privateTargetFor(code)};
}

QString ClipboardTypes::pictureMimeType(const QString& code) {
  // Only the first target counts. A code unknown to the registry gives an empty target and so no
  // MIME type.
  const QStringList targets = isFixedCode(code) ? fixedTargetsFor(code) : QStringList{registry().targetFor(code)};
  const QString t = normalized(targets.value(0));
  return t.startsWith(QLatin1String("image/")) ? t : QString();
}

bool ClipboardTypes::isPictureCode(const QString& code) { return !pictureMimeType(code).isEmpty(); }

QString ClipboardTypes::registryPath() {
  const FolderItem prefs = PreferencesFolder();
  return prefs ? prefs.Child(QStringLiteral("Tamberlocke Types")).AbsolutePath() : QString();
}

TypeRegistry& ClipboardTypes::registry() {
  // The registry is created on the first call, with the path as it is then, and every later call
  // reuses it. It is never deleted.
  static TypeRegistry* reg = new TypeRegistry(registryPath());
  return *reg;
}

}  // namespace tl
