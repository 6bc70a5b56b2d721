// The international character table and Remove International Characters.
#pragma once
#include <QByteArray>
#include <QString>

#include <array>

namespace TextTransform {

struct InternationalRow {
  char16_t letter;          // a precomposed Latin letter, U+00C0 to U+021B (two UTF-8 bytes)
  const char* replacement;  // one or two ASCII letters
};

// 190 rows, in table order: capitals, small letters, then U+00DF.
extern const std::array<InternationalRow, 190> internationalCharacterTable;

// Replaces every table letter, matched by its two UTF-8 bytes exactly; every other byte stays,
// also in text that is not valid UTF-8.
QByteArray removeInternationalCharacters(const QByteArray& utf8);
// The same on a Unicode text (whose UTF-8 form is always valid).
QString removeInternationalCharacters(const QString& text);

}  // namespace TextTransform
