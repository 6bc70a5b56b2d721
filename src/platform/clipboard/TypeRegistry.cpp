/*
 * Keeps a lasting map between X11 clipboard targets and four-character codes, loaded once from a
 * line-based file at construction and rewritten whenever a batch of lookups adds a target. Each
 * entry is held in three containers kept in step: order_ for file order, codeOf_ by exact target
 * and targetOf_ by case-folded code, so two codes differing only in case can never both be held.
 * codesFor, codeFor, targetFor and size take the mutex, while assign, codeTaken and save rely on
 * the caller already holding it. New codes come from proposeCode, checked against the fixed codes
 * and the folded table.
 */
#include "platform/clipboard/TypeRegistry.h"

#include "platform/clipboard/ClipboardTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QDebug>
#include <algorithm>

namespace tl {

namespace {

// 8 << 20 is 8 MiB; load reads only this prefix of a longer file.
constexpr qint64 kMaxFileBytes = 8 << 20;  // a registry is a few kilobytes; more is damage
// Targets longer than this, in UTF-16 units, are neither loaded nor assigned.
constexpr int kMaxTargetLength = 1024;

// Codes are compared case-blind through this folding, which is also the key of targetOf_.
QString fold(const QString& code) { return code.toCaseFolded(); }

// A code is stored as four bytes, one per character.
bool latin1Code(const QString& code) {
  return code.size() == 4 && std::all_of(code.begin(), code.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Rejects control characters, DEL, the replacement character that fromUtf8 puts for malformed
// bytes, and any surrogate, which in a QString also rules out every character beyond the Basic
// Multilingual Plane.
bool cleanText(const QString& s) {
  for (QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.isSurrogate() || c == QChar::ReplacementCharacter)
      return false;
  return true;
}

// Keeps only ASCII letters and digits, lowercased: "Web-Custom" gives "webcustom".
QString lettersOf(const QString& s) {
  QString out;
  for (QChar c : s)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) out.append(c.toLower());
  return out;
}

const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

}  // namespace

TypeRegistry::TypeRegistry(QString filePath) : path_(std::move(filePath)) { load(); }

QString TypeRegistry::proposeCode(const QString& target, const std::function<bool(const QString&)>& taken) {
  // The name's last part without an "x-" prefix gives the letters: chromium/x-web-custom-data -> "webc".
  QString name = target.section(u'/', -1);
  if (name.startsWith(QLatin1String("x-"), Qt::CaseInsensitive)) name = name.mid(2);
  QString base = lettersOf(name);
  // A name with no usable letters falls back to the whole target, then to "data".
  if (base.isEmpty()) base = lettersOf(target);
  if (base.isEmpty()) base = QStringLiteral("data");
  // Exactly four characters: "ab" becomes "ab" plus two trailing spaces, and those spaces stay
  // part of the code.
  base = base.left(4).leftJustified(4, u' ');
  // Keep the first 4-k letters and count through the last k places.
  for (int k = 0; k <= 4; ++k) {
    // 36^k variants for k free places: 1, 36, 1296, 46656 and 1679616, so about 1.7 million codes
    // are tried before an empty string is returned.
    long combos = 1;
    for (int i = 0; i < k; ++i) combos *= 36;
    for (long n = 0; n < combos; ++n) {
      QString code = base.left(4 - k);
      long rest = n;
      QString tail;
      for (int i = 0; i < k; ++i) {
        // n is written in base 36 with its last digit rightmost: for k=2, n=37 gives "11", so
        // "webc" varies as "we00", "we01" up to "wezz".
        tail.prepend(QLatin1Char(kDigits[rest % 36]));
        rest /= 36;
      }
      code += tail;
      if (!taken(code)) return code;
    }
  }
  return {};
}

// A missing or unreadable file leaves the registry empty, and nothing is reported.
void TypeRegistry::load() {
  if (path_.isEmpty()) return;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.read(kMaxFileBytes);
  int wideCodes = 0;
  // Each line is decoded on its own, so malformed bytes in one line cannot spoil its neighbours.
  for (const QByteArray& rawLine : bytes.split('\n')) {
    QString line = QString::fromUtf8(rawLine);
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype tab = line.indexOf(u'\t');
    // The first tab must sit right after four characters; lines with an earlier, later or no tab
    // are skipped.
    if (tab != 4) continue;
    const QString code = line.left(4);
    // Everything after the tab, including further tabs and spaces, is the target.
    const QString target = line.mid(5);
    if (!latin1Code(code)) {
      ++wideCodes;
      continue;
    }
    if (!cleanText(code) || !cleanText(target) || target.trimmed().isEmpty() || target.size() > kMaxTargetLength)
      continue;
    // Entries that the fixed table or the protocol owns, or that repeat a code or target, are ignored.
    if (ClipboardTypes::isFixedCode(code) || ClipboardTypes::isProtocolTarget(target) ||
        !ClipboardTypes::fixedCodeFor(target).isEmpty() || !ClipboardTypes::codeFromPrivateTarget(target).isEmpty())
      continue;
    // The first line for a target or for a case-folded code wins; later repeats are dropped.
    if (codeOf_.contains(target) || targetOf_.contains(fold(code))) continue;
    order_.append(target);
    codeOf_.insert(target, code);
    targetOf_.insert(fold(code), target);
  }
  if (wideCodes > 0)
    qWarning().noquote() << QStringLiteral("%1: skipped %2 line(s) whose code is not four Latin-1 characters")
                                .arg(path_)
                                .arg(wideCodes);
}

// Rewrites the whole file from order_; QSaveFile replaces the file only at commit, so a failed
// write leaves the previous file.
bool TypeRegistry::save() const {
  if (path_.isEmpty()) return false;
  const QFileInfo info(path_);
  // The folder may not exist yet on first use.
  QDir().mkpath(info.absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray out = "# Tamberlocke Types: flavour code, a tab, the X11 clipboard target\n";
  for (const QString& target : order_) {
    const QString code = codeOf_.value(target);
    if (latin1Code(code)) out += (code + u'\t' + target + u'\n').toUtf8();
  }
  file.write(out);
  return file.commit();
}

bool TypeRegistry::codeTaken(const QString& code) const {
  // Fixed codes are reserved even though they never appear in targetOf_.
  return ClipboardTypes::isFixedCode(code) || targetOf_.contains(fold(code));
}

// The caller holds mutex_. added is only ever set to true, so one flag can collect a whole batch.
QString TypeRegistry::assign(const QString& target, bool& added) {
  const auto it = codeOf_.constFind(target);
  if (it != codeOf_.constEnd()) return it.value();
  // An unusable target gets an empty code and is not recorded; the same happens when proposeCode
  // finds no free code.
  if (!cleanText(target) || target.size() > kMaxTargetLength) return {};
  const QString code = proposeCode(target, [this](const QString& c) { return codeTaken(c); });
  if (code.isEmpty()) return {};
  order_.append(target);
  codeOf_.insert(target, code);
  targetOf_.insert(fold(code), target);
  added = true;
  return code;
}

// A batch of one, so it shares the locking and saving of codesFor.
QString TypeRegistry::codeFor(const QString& target) { return codesFor(QStringList{target}).value(0); }

QStringList TypeRegistry::codesFor(const QStringList& targets) {
  std::lock_guard lock(mutex_);
  bool added = false;
  QStringList codes;
  codes.reserve(targets.size());
  // Codes line up with targets by position; a target that cannot be assigned leaves an empty
  // string in its slot, and a target repeated in the batch gets the code from its first
  // occurrence.
  for (const QString& t : targets) codes.append(assign(t, added));
  if (added) save();  // a registry that cannot be written still works for this run
  return codes;
}

// Looked up by folded code, so "WEBC" finds the target stored under "webc".
QString TypeRegistry::targetFor(const QString& code) const {
  std::lock_guard lock(mutex_);
  return targetOf_.value(fold(code));
}

int TypeRegistry::size() const {
  std::lock_guard lock(mutex_);
  return int(order_.size());
}

}  // namespace tl
