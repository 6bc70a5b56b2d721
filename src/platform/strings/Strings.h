// Text functions of the platform: one Unicode case rule (simple case folding) for the whole program.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tl {

// Case-blind equality and search, as every comparison of names, types and key texts uses.
bool equalsNoCase(const QString& a, const QString& b);
// 1-based position of needle in haystack at or after start (1-based), 0 when absent; case-blind.
int inStr(int start, const QString& haystack, const QString& needle);
inline int inStr(const QString& haystack, const QString& needle) { return inStr(1, haystack, needle); }
bool containsNoCase(const QString& haystack, const QString& needle);

// Optional sign, then leading decimal digits; stops at the first other character; saturates to 32 bits.
int32_t Val(const QString& text);
QString Str(int64_t value);

// Replaces every occurrence, case-blind for text, byte-exact for bytes.
QString ReplaceAll(const QString& source, const QString& find, const QString& replacement);
QByteArray ReplaceAllB(const QByteArray& source, const QByteArray& find, const QByteArray& replacement);

// The n-th (1-based) field of text split at separator; empty when there are fewer fields.
QString NthField(const QString& text, const QString& separator, int n);
int CountFields(const QString& text, const QString& separator);

}  // namespace tl
