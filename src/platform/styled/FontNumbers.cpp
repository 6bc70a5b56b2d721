#include "platform/styled/FontNumbers.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace tl {

namespace {

enum Kind { Sans, Serif, Mono, Other };

struct ClassicFont {
  int number;
  const char* name;
  Kind kind;
  // Installed families that stand in for it, best first; a stand-in maps back to this number.
  QStringList standIns;
};

// Numbers 1 and 3 share a name; name lookups skip 1, so that name maps back to 3.
const QVector<ClassicFont>& table() {
  static const QVector<ClassicFont> fonts = {
      {0, "Chicago", Sans, {"Charcoal"}},
      {1, "Geneva", Sans, {}},  // the application font
      {2, "New York", Serif, {"DejaVu Serif"}},
      {3, "Geneva", Sans, {"Verdana", "DejaVu Sans"}},
      {4, "Monaco", Mono, {"DejaVu Sans Mono", "Noto Sans Mono", "Noto Mono"}},
      {5, "Venice", Serif, {}},
      {6, "London", Serif, {}},
      {7, "Athens", Serif, {}},
      {8, "San Francisco", Sans, {}},
      {9, "Toronto", Sans, {}},
      {11, "Cairo", Other, {}},
      {12, "Los Angeles", Sans, {}},
      {13, "Zapf Dingbats", Other, {"ITC Zapf Dingbats", "D050000L", "Dingbats"}},
      {14, "Bookman", Serif, {"ITC Bookman", "URW Bookman", "URW Bookman L"}},
      {15, "Helvetica Narrow", Sans, {"Arial Narrow", "Nimbus Sans Narrow", "Liberation Sans Narrow"}},
      {16, "Palatino", Serif, {"Palatino Linotype", "P052", "TeX Gyre Pagella", "URW Palladio L"}},
      {18, "Zapf Chancery", Serif, {"ITC Zapf Chancery", "Z003", "URW Chancery L"}},
      {20, "Times", Serif, {"Times New Roman", "Liberation Serif", "Nimbus Roman", "Nimbus Roman No9 L",
                            "TeX Gyre Termes"}},
      {21, "Helvetica", Sans, {"Arial", "Liberation Sans", "Nimbus Sans", "Nimbus Sans L", "TeX Gyre Heros"}},
      {22, "Courier", Mono, {"Courier New", "Liberation Mono", "Nimbus Mono PS", "Nimbus Mono L",
                             "TeX Gyre Cursor"}},
      {23, "Symbol", Other, {"Standard Symbols PS", "Standard Symbols L"}},
      {24, "Mobile", Other, {}},
      {33, "Avant Garde", Sans, {"ITC Avant Garde Gothic", "URW Gothic", "URW Gothic L", "TeX Gyre Adventor"}},
      {34, "New Century Schoolbook", Serif, {"Century Schoolbook", "C059", "Century Schoolbook L",
                                             "TeX Gyre Schola"}},
  };
  return fonts;
}

// Families of each kind tried when neither the classic family nor a stand-in is installed.
QStringList genericFamilies(Kind kind) {
  switch (kind) {
    case Serif: return {"DejaVu Serif", "Liberation Serif", "Noto Serif", "Nimbus Roman", "FreeSerif"};
    case Mono: return {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Nimbus Mono PS", "FreeMono"};
    default: return {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Nimbus Sans", "FreeSans"};
  }
}

constexpr int kHashedFirst = 1024;
constexpr int kHashedEnd = 16384;

// Hashes the UTF-8 bytes of the case-folded name with an xor-then-multiply step, so names
// differing only in case get the same number. The result is reduced into the hashed range, and two
// families may share a number, in which case resolve returns the first one the database lists.
int hashedNumber(const QString& family) {
  uint32_t h = 2166136261u;
  for (char c : family.toCaseFolded().toUtf8()) {
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  return kHashedFirst + int(h % uint32_t(kHashedEnd - kHashedFirst));
}

const ClassicFont* classic(int number) {
  for (const ClassicFont& f : table())
    if (f.number == number) return &f;
  return nullptr;
}

// The font database needs a GUI application; under a core-only application every lookup falls back
// to the classic name.
bool haveFontDatabase() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QString firstInstalled(const QStringList& candidates) {
  for (const QString& family : candidates)
    if (QFontDatabase::hasFamily(family)) return family;
  return {};
}

// Any unknown number resolves as number 1, including a hashed number that matches no installed
// family.
QString resolve(int number) {
  const ClassicFont* font = classic(number);
  if (!font && number >= kHashedFirst && number < kHashedEnd && haveFontDatabase()) {
    for (const QString& family : QFontDatabase::families())
      if (hashedNumber(family) == number) return family;
  }
  if (!font) font = classic(1);
  if (!haveFontDatabase()) return QString::fromLatin1(font->name);
  QString family = firstInstalled(QStringList{QString::fromLatin1(font->name)} + font->standIns);
  if (family.isEmpty()) family = firstInstalled(genericFamilies(font->kind));
  if (family.isEmpty()) family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return family.isEmpty() ? QString::fromLatin1(font->name) : family;
}

}  // namespace

// Results are cached only when the font database is present, so a name returned without it is not
// kept once a GUI application exists. The mutex guards the shared cache.
QString fontFamilyForNumber(int number) {
  static QMutex mutex;
  static QHash<int, QString> cache;
  QMutexLocker lock(&mutex);
  const bool cacheable = haveFontDatabase();
  if (cacheable) {
    auto it = cache.constFind(number);
    if (it != cache.constEnd()) return *it;
  }
  const QString family = resolve(number);
  if (cacheable) cache.insert(number, family);
  return family;
}

int fontNumberForFamily(const QString& family) {
  const QString key = family.trimmed();
  if (key.isEmpty()) return 1;
  for (const ClassicFont& f : table())
    if (f.number != 1 && key.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return f.number;
  for (const ClassicFont& f : table())
    for (const QString& standIn : f.standIns)
      if (key.compare(standIn, Qt::CaseInsensitive) == 0) return f.number;
  return hashedNumber(key);
}

QString classicFontName(int number) {
  const ClassicFont* font = classic(number);
  return font ? QString::fromLatin1(font->name) : QString();
}

}  // namespace tl
