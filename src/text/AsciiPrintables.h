// Ascii Printables Only: removes the control characters other than carriage return and line
// feed (codes 0 to 31) and every character with a code from 128 to 255.
#pragma once
#include <QString>

namespace TextTransform {

// Menu form: exact matching, only the listed characters go.
QString asciiPrintablesOnly(const QString& text);
// Global form: matching that ignores letter case, as the program's text replacement does, so a
// character whose case folding equals a removed character's (U+0178 for U+00FF, U+039C and
// U+03BC for U+00B5, U+212B for U+00E5, U+1E9E for U+00DF) goes as well.
QString asciiPrintablesOnlyCaseBlind(const QString& text);

}  // namespace TextTransform
