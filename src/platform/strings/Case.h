// Letter case of texts, by Unicode's case mappings.
#pragma once
#include <QString>

namespace tl {

// Full case mappings (one character may become several: "ß" upper-cases to "SS").
QString Uppercase(const QString& text);
QString Lowercase(const QString& text);

// Every word's first character in title case, every other character in lower case (simple
// mappings, one code point each). A word starts at a letter or number (or any other character
// that has a case) that does not follow such a character, a combining mark or an apostrophe
// (' or U+2019). A text of one character gives that character's title-case form.
QString Titlecase(const QString& text);

// The simple title-case form of one code point; characters without one are returned unchanged.
char32_t titlecaseOf(char32_t c);

}  // namespace tl
