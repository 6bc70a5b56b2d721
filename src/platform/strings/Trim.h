// Trimming: one set of blank characters, the space and the tab, for every trimming function.
// Line breaks are not blank and survive.
#pragma once
#include <QString>

namespace tl {

constexpr bool isTrimBlank(char16_t c) { return c == u' ' || c == u'\t'; }

QString Trim(const QString& text);
QString LTrim(const QString& text);

}  // namespace tl
