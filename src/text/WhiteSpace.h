// The white-space and line-break commands. Only the space (32), carriage return (13) and line
// feed (10) take part; tabs and other blanks stay, except at the two ends for the final trim.
#pragma once
#include <QString>

namespace TextTransform {

// Runs of spaces become one space, runs of three or more carriage returns (or line feeds) become
// two, then spaces and tabs at both ends go.
QString removeExcessWhiteSpace(const QString& text);
// Every space goes, then every run of carriage returns (or line feeds) becomes one.
QString removeAllWhiteSpace(const QString& text);
// Every carriage return and line feed goes.
QString removeLineBreaks(const QString& text);
// A carriage return after every ".", "?" and "!", then every run of three or more carriage
// returns becomes one when its length is odd, two when even.
QString addLineBreaks(const QString& text);

}  // namespace TextTransform
