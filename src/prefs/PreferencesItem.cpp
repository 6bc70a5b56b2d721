/*
 * Implements the store's lookups and typed conversions. Each typed read or write turns its value
 * into text and goes through GetPrefString or SetPrefString. These scan the parallel name and
 * value lists from index 1, matching names without regard to letter case. Doubles are written in
 * shortest round-trip form and read back by a lenient leading-number parser. encode and decode
 * wrap the file scramble.
 */
#include "prefs/PreferencesItem.h"

#include "platform/strings/Strings.h"
#include "prefs/PrefFileFormat.h"

#include <QLocale>
#include <limits>

namespace {

// The longest leading [sign] digits [. digits] [e [sign] digits] of the text, as a number; 0 when
// there is none. Out-of-range values become infinite.
double realValue(const QString& text) {
  // Example: "12.5e3px" gives 12500, "-.5" gives -0.5, "3e" gives 3 because an exponent without
  // digits is left off, and "abc" gives 0.
  qsizetype i = 0;
  const auto digitsFrom = [&](qsizetype at) {
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128) ++at;
    return at;
  };
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  const qsizetype intStart = i;
  i = digitsFrom(i);
  bool any = i > intStart;
  // A dot counts only when a digit follows it, so "5." is parsed as "5".
  if (i < text.size() && text[i] == u'.' && digitsFrom(i + 1) > i + 1) {
    i = digitsFrom(i + 1);
    any = true;
  }
  if (!any) return 0.0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype e = i + 1;
    if (e < text.size() && (text[e] == u'+' || text[e] == u'-')) ++e;
    const qsizetype expEnd = digitsFrom(e);
    if (expEnd > e) i = expEnd;
  }
  const QString number = text.left(i);
  bool ok = false;
  const double value = QLocale::c().toDouble(number, &ok);
  if (ok) return value;
  return number.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

}  // namespace

void PreferencesItem::DeletePref(const QString& name) {
  // Walking down from the end keeps removeAt from shifting entries not yet visited; index 0 is
  // never touched.
  for (qsizetype i = prefNames.size() - 1; i >= 1; --i) {
    if (tl::equalsNoCase(prefNames[i], name)) {
      prefNames.removeAt(i);
      prefItems.removeAt(i);
    }
  }
}

QString PreferencesItem::GetPrefString(const QString& name, const QString& defaultValue) {
  // Only the first match is returned; later entries of the same name are ignored.
  for (qsizetype i = 1; i < prefNames.size(); ++i)
    if (tl::equalsNoCase(prefNames[i], name)) return prefItems[i];
  return defaultValue;
}

void PreferencesItem::SetPrefString(const QString& name, const QString& value) {
  for (qsizetype i = 1; i < prefNames.size(); ++i) {
    if (tl::equalsNoCase(prefNames[i], name)) {
      prefItems[i] = value;
      return;
    }
  }
  prefNames.append(name);
  prefItems.append(value);
}

int32_t PreferencesItem::GetPrefNumber(const QString& name, int32_t defaultValue) {
  return tl::Val(GetPrefString(name, tl::Str(defaultValue)));
}

void PreferencesItem::SetPrefNumber(const QString& name, int32_t value) { SetPrefString(name, tl::Str(value)); }

// Shortest round-trip digits, so 0.1 is stored as "0.1" and reads back as the same double.
static QString doubleText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

double PreferencesItem::GetPrefDouble(const QString& name, double defaultValue) {
  return realValue(GetPrefString(name, doubleText(defaultValue)));
}

void PreferencesItem::SetPrefDouble(const QString& name, double value) { SetPrefString(name, doubleText(value)); }

bool PreferencesItem::GetPrefBoolean(const QString& name, bool defaultValue) {
  // Any text other than "true" in some letter case reads as false, for example "yes" or "1".
  return tl::equalsNoCase(GetPrefString(name, defaultValue ? QStringLiteral("true") : QStringLiteral("false")),
                          QStringLiteral("true"));
}

void PreferencesItem::SetPrefBoolean(const QString& name, bool value) {
  SetPrefString(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

tl::FolderItem PreferencesItem::getPrefFolderItem(const QString& name, const tl::FolderItem& defaultValue) {
  // A null default becomes an empty text, and an empty text gives back a null FolderItem.
  const QString path = GetPrefString(name, defaultValue ? defaultValue.AbsolutePath() : QString());
  return path.isEmpty() ? tl::FolderItem() : tl::FolderItem(path);
}

void PreferencesItem::SetPrefFolderItem(const QString& name, const tl::FolderItem& item) {
  if (!item)
    DeletePref(name);
  else
    SetPrefString(name, item.AbsolutePath());
}

QByteArray PreferencesItem::encode(const QByteArray& text) { return PrefFileFormat::scramble(text); }

QByteArray PreferencesItem::decode(const QByteArray& stored) { return PrefFileFormat::unscramble(stored); }
