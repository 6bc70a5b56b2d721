// Four-character type and creator codes as stored on disk: four bytes, one per character.
#pragma once
#include <QByteArray>
#include <QString>

namespace tl {

// Latin-1 bytes of the first four characters, padded with zero bytes; "" gives four zero bytes.
QByteArray fourCharBytes(const QString& code);
// The code of four bytes; trailing zero bytes are dropped, so four zero bytes give "".
QString fourCharText(const char* bytes);

}  // namespace tl
