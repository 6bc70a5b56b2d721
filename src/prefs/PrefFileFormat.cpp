/*
 * Converts between preference texts and the scrambled bytes of the file. Writing runs storedBytes,
 * then scramble, then a carriage return after each field. Reading runs splitFields, then
 * unscramble, then storedText. Splitting can come before unscrambling because only byte 191
 * scrambles to 13, and storedBytes never emits 191.
 */
#include "prefs/PrefFileFormat.h"

#include <QStringDecoder>

namespace PrefFileFormat {

namespace {

// 255 - 77 + 13: adding the shift to this byte wraps to exactly kFieldEnd.
constexpr uint8_t kScramblesToFieldEnd = 255 - kShift + kFieldEnd;  // 191

// Byte 255 scrambles like byte 0, so it would read back as 0 wherever it stands.
bool needsHexForm(const QString& text) {
  // A leading U+0000 would make the plain form start with byte 0, which is the hex form's marker.
  if (!text.isEmpty() && text[0].unicode() == 0) return true;
  for (QChar c : text)
    if (c.unicode() >= 255 || c.unicode() == kScramblesToFieldEnd) return true;
  return false;
}

}  // namespace

QByteArray scramble(const QByteArray& bytes) {
  QByteArray out(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    int c = uint8_t(bytes[i]) + kShift;
    if (c > 255) c -= 255;
    out[i] = char(c);
  }
  return out;
}

QByteArray unscramble(const QByteArray& bytes) {
  QByteArray out(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    int c = uint8_t(bytes[i]) - kShift;
    if (c < 0) c += 255;
    out[i] = char(c);
  }
  return out;
}

QByteArray storedBytes(const QString& text) {
  if (!needsHexForm(text)) return text.toLatin1();
  // Example: "Ā" (U+0100) is UTF-8 C4 80, so it is stored as byte 0 followed by "C480", five bytes
  // in all.
  return QByteArray(1, '\0') + text.toUtf8().toHex().toUpper();
}

QString storedText(const QByteArray& bytes) {
  // The hex form is one marker byte plus an even count of uppercase digits. Any other bytes, or
  // digits that are not valid UTF-8, read back as Latin-1.
  if (bytes.size() > 1 && bytes[0] == '\0' && bytes.size() % 2 == 1) {
    const QByteArray digits = bytes.mid(1);
    bool hex = true;
    for (char c : digits) hex = hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    if (hex) {
      // A leading U+FEFF is part of the text, not a byte-order mark.
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
      const QString text = utf8(QByteArray::fromHex(digits));
      if (!utf8.hasError()) return text;
    }
  }
  return QString::fromLatin1(bytes);
}

QList<QByteArray> splitFields(const QByteArray& file) {
  if (file.isEmpty()) return {};
  return file.split(kFieldEnd);
}

}  // namespace PrefFileFormat
