// Text conversions between X11 text targets and the "TEXT" (UTF-8) and "utxt" (UTF-16) flavours.
#pragma once
#include <QByteArray>
#include <QString>

namespace tl::cliptext {

QByteArray latin1ToUtf8(const QByteArray& latin1);
// Characters outside Latin-1 become '?'.
QByteArray utf8ToLatin1(const QByteArray& utf8);
// UTF-16 bytes in the machine's order unless a byte-order mark says otherwise (the mark is dropped).
QString utf16ToString(const QByteArray& utf16);
// True when the UTF-16 bytes (read as utf16ToString reads them) hold exactly the text of the UTF-8
// bytes; compared piece by piece, so neither is decoded whole. A lone surrogate never matches.
bool utf16MatchesUtf8(const QByteArray& utf16, const QByteArray& utf8);

}  // namespace tl::cliptext
