// The TextEdit style scrap ("styl"): style runs over the bytes of a UTF-8 text, and their
// conversion to and from Qt character formats. All numbers are big-endian.
//
// Layout: a 16-bit run count, then 20 bytes per run: start offset (32 bits), line height,
// ascent, font family number (16 bits each), face bits (8 bits and a filler byte), size in
// points (16 bits), colour as red, green, blue (16 bits each).
#pragma once
#include <QByteArray>
#include <QVector>
#include <cstdint>

class QFont;
class QTextCharFormat;
class QTextDocument;

namespace tl {

enum StylFace : int {
  FaceBold = 1,
  FaceItalic = 2,
  FaceUnderline = 4,
  FaceOutline = 8,
  FaceShadow = 16,
  FaceCondense = 32,
  FaceExtend = 64,
};

struct StylRun {
  int32_t start = 0;  // byte offset into the UTF-8 text
  int16_t lineHeight = 0;
  int16_t ascent = 0;
  int16_t font = 0;  // font family number
  uint8_t face = 0;
  int16_t size = 0;
  uint16_t red = 0, green = 0, blue = 0;

  // Everything but the start offset is equal.
  bool sameStyle(const StylRun& other) const;
  bool operator==(const StylRun& other) const { return start == other.start && sameStyle(other); }
};

// The usable runs of style data: as many whole runs as the count names and the data holds, with
// negative start offsets and offsets that go backwards dropped (an equal offset replaces the run
// before). Damaged data gives fewer runs, never an error.
QVector<StylRun> parseStyl(const QByteArray& styl);
QByteArray encodeStyl(const QVector<StylRun>& runs);
// The style data of the bytes from `from` up to `to` of the text: the run in force at `from`
// starts at 0, the runs that start inside follow, moved by `from`. Empty when no run is usable.
QByteArray stylRange(const QByteArray& styl, qsizetype from, qsizetype to);

// A run's style as a character format: the font number's installed family, size, face, colour.
QTextCharFormat formatForStylRun(const StylRun& run);
// The style of a character format over the base font (start offset 0).
StylRun stylRunForFormat(const QTextCharFormat& format, const QFont& base);

// Face bits of a character format over the base font, and setting them (bold, italic and
// underline as Qt's own properties, condense and extend as one pixel less or more between the
// letters, outline and shadow drawn as an outline of the glyphs).
int faceOf(const QTextCharFormat& format, const QFont& base);
void setFace(QTextCharFormat& format, int face);

// The style data of a whole document. Offsets count the bytes of the document's text in UTF-8,
// each paragraph break as one byte. Adjacent runs of the same style are merged; an empty
// document gives one run.
QByteArray stylFromDocument(const QTextDocument& document);
// Applies style data to a document's text, offsets counted as above. Runs past the end of the
// text and damaged data are ignored; an offset inside a character applies from that character.
void applyStyl(QTextDocument& document, const QByteArray& styl);
// The same for a document filled by setPlainText(sourceText): offsets count the bytes of the
// source text, so a CR LF pair, which the document holds as one paragraph break, counts two.
void applyStyl(QTextDocument& document, const QByteArray& styl, const QString& sourceText);

}  // namespace tl
