// The clipboard-limit field of the preferences window: which typed keys it takes and the limit
// its text stands for.
#pragma once
#include <QString>
#include <cstdint>

namespace LimitField {

// Whether the field takes a typed key (its one-character text): control characters and the
// characters of "1234567890,." pass, everything else is swallowed.
bool passesKey(const QString& key);

// The clip limit the field's text gives: its number as Val reads it (blanks around it ignored);
// a negative number, which only pasted text can give, means no limit (0).
int32_t limitFromText(const QString& text);

}  // namespace LimitField
