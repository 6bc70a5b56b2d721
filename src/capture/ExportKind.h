// Which clipping and shortcut exports fit a clipboard window: worked out from the window's type
// label and its text, both fixed when the window opened.
#pragma once
#include <QString>

namespace ExportKind {

// "url ", "TEXT", "PICT", "snd " or empty: a URL wins over text, text over a picture, a picture
// over a sound. The label is "Styled Text", "Picture", "Sound" or a flavour list ("TEXT  PICT  ").
QString clippingtype(const QString& typeLabel, const QString& text);
// The text begins with an address scheme and its colon ("http:", "<mailto:", ...), letter case
// ignored and nothing trimmed. Only the first kTestedLength characters are looked at, so a caller
// may pass just those.
bool urltest(const QString& text);
constexpr qsizetype kTestedLength = 8;

}  // namespace ExportKind
