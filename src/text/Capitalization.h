// The case and capitalisation commands.
#pragma once
#include <QString>

namespace TextTransform {

QString allUppercase(const QString& text);
QString allLowercase(const QString& text);
QString capitalizeWords(const QString& text);
// The first character of the text, and the first character after every ".", "?", ":", carriage
// return and line feed and the spaces and tabs that follow it, in title case; those spaces and
// tabs become spaces. Nothing else changes.
QString capitalizeSentences(const QString& text);

}  // namespace TextTransform
