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

}  // namespace tl::cliptext
