// The preferences file: fields of scrambled bytes, each followed by a carriage return; names and
// values alternate. Pure functions over bytes.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace PrefFileFormat {

// Every byte is shifted up by this much, wrapping by 255: printable 7-bit text never wraps.
constexpr int kShift = 77;
constexpr char kFieldEnd = 13;

QByteArray scramble(const QByteArray& bytes);
QByteArray unscramble(const QByteArray& bytes);

// The bytes a text is stored as, before scrambling: one byte per character (Latin-1). A text the
// format cannot carry that way (a character beyond one byte, the byte 191, which scrambles into
// the field separator, or the byte 255, which reads back as 0) or that starts with byte 0 is stored
// as byte 0 followed by the hex digits of its UTF-8 form.
QByteArray storedBytes(const QString& text);
QString storedText(const QByteArray& bytes);

// The fields between carriage returns: one more than there are carriage returns; none for no bytes.
QList<QByteArray> splitFields(const QByteArray& file);

}  // namespace PrefFileFormat
