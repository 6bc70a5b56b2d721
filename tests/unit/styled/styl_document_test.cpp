// Style data and QTextDocument: offsets in UTF-8 bytes, round trips, damaged data.
#include <QFontDatabase>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "platform/styled/FontNumbers.h"
#include "platform/styled/Styl.h"

using namespace tl;

namespace {

StylRun run(int32_t start, int16_t font, uint8_t face, int16_t size, QRgba64 colour = QRgba64::fromRgba64(0, 0, 0, 0xFFFF)) {
  StylRun x;
  x.start = start;
  x.font = font;
  x.face = face;
  x.size = size;
  // The metrics written for a size: ascent the size, line height a third more.
  x.ascent = size;
  x.lineHeight = int16_t(size + (size + 2) / 3);
  x.red = colour.red();
  x.green = colour.green();
  x.blue = colour.blue();
  return x;
}

// The format of the character at a position (not of a paragraph break, whose format Qt ties to
// the block after it).
QTextCharFormat formatAt(QTextDocument& doc, int position) {
  const QTextBlock block = doc.findBlock(position);
  for (auto it = block.begin(); !it.atEnd(); ++it)
    if (it.fragment().contains(position)) return it.fragment().charFormat();
  return {};
}

bool isBreak(QTextDocument& doc, int position) { return doc.characterAt(position) == QChar::ParagraphSeparator; }

QString textOf(const QTextDocument& doc) { return doc.toRawText().replace(QChar::ParagraphSeparator, u'\n'); }

// An installed family outside the classic table, numbered by its name's hash.
QString untabledFamily() {
  for (const QString& family : QFontDatabase::families())
    if (fontNumberForFamily(family) >= 1024 && fontFamilyForNumber(fontNumberForFamily(family)) == family) return family;
  return QStringLiteral("Geneva");
}

qsizetype bytesBefore(const QString& text, const QString& part) { return text.left(text.indexOf(part)).toUtf8().size(); }

}  // namespace

TEST(StylDocument, OffsetsCountTheBytesOfTheUtf8Text) {
  const struct {
    const char* text;
    int byteOffset;
    int firstBold;  // -1: no character becomes bold
  } cases[] = {
      {"hello", 2, 2},
      {"h\u00e9llo", 3, 2},         // é is two bytes
      {"h\u00e9llo", 2, 1},         // inside é: from é on
      {"a\U0001F600b", 5, 3},       // four bytes, two UTF-16 units
      {"a\U0001F600b", 3, 1},       // inside the emoji
      {"ab\ncd", 3, 3},             // a line end is one byte
      {"ab\rcd", 3, 3},             // so is a carriage return
      {"x\u00a0y", 3, 2},           // no-break space: two bytes
      {"\u4e16\u754c!", 6, 2},      // three-byte characters
      {"abc", 3, -1},               // starts at the end: nothing left to style
      {"abc", 99, -1},
  };
  for (const auto& c : cases) {
    QTextDocument doc;
    doc.setPlainText(QString::fromUtf8(c.text));
    applyStyl(doc, encodeStyl({run(0, 3, 0, 12), run(c.byteOffset, 3, FaceBold, 12)}));
    int firstBold = -1;
    for (int i = 0; i < doc.characterCount() - 1 && firstBold < 0; ++i)
      if (!isBreak(doc, i) && formatAt(doc, i).fontWeight() == QFont::Bold) firstBold = i;
    EXPECT_EQ(firstBold, c.firstBold) << c.text << " @" << c.byteOffset;
    EXPECT_EQ(textOf(doc), QString::fromUtf8(c.text).replace('\r', '\n'));
  }
}

TEST(StylDocument, WithTheSourceTextACrLfPairCountsTwoBytes) {
  // setPlainText turns CR LF into one paragraph break.
  const QString text = QStringLiteral("ab\r\ncd\r\nef\rgh");
  const QString after = QStringLiteral("ab\ncd\nef\ngh");
  QTextDocument doc;
  doc.setPlainText(text);
  ASSERT_EQ(textOf(doc), after);
  applyStyl(doc, encodeStyl({run(0, 3, 0, 12), run(int32_t(text.indexOf('e')), 3, FaceBold, 12)}), text);
  EXPECT_EQ(formatAt(doc, int(after.indexOf('d'))).fontWeight(), QFont::Normal);
  EXPECT_EQ(formatAt(doc, int(after.indexOf('e'))).fontWeight(), QFont::Bold);
  // A paragraph separator in the source text is three bytes of it.
  QTextDocument separated;
  const QString withSeparator = QString::fromUtf8("a\u2029b");
  separated.setPlainText(withSeparator);
  applyStyl(separated, encodeStyl({run(0, 3, 0, 12), run(4, 3, FaceBold, 12)}), withSeparator);
  EXPECT_EQ(formatAt(separated, 2).fontWeight(), QFont::Bold);
  // Without it, each break is one byte of the document's own text.
  QTextDocument plain;
  plain.setPlainText(text);
  applyStyl(plain, encodeStyl({run(0, 3, 0, 12), run(int32_t(after.indexOf('e')), 3, FaceBold, 12)}));
  EXPECT_EQ(formatAt(plain, int(after.indexOf('d'))).fontWeight(), QFont::Normal);
  EXPECT_EQ(formatAt(plain, int(after.indexOf('e'))).fontWeight(), QFont::Bold);
}

TEST(StylDocument, RunsBecomeFormatsAndComeBackUnchanged) {
  const QString text = QString::fromUtf8("Gr\u00fc\u00dfe, \u4e16\u754c! \U0001F600 plain\nsecond line and more");
  const QString installed = untabledFamily();
  auto at = [&](const char* part) { return int32_t(bytesBefore(text, QString::fromUtf8(part))); };
  const QVector<StylRun> runs = {
      run(0, 21, FaceBold, 18, QRgba64::fromRgba64(0xFFFF, 0, 0, 0xFFFF)),
      run(at("e, "), 22, FaceItalic | FaceUnderline, 10, QRgba64::fromRgba64(0x1234, 0x5678, 0x9ABC, 0xFFFF)),
      run(at("\u4e16"), 0, FaceOutline, 12),
      run(at("\u754c"), 1, FaceShadow | FaceBold, 12),
      run(at("!"), 2, FaceCondense, 24),
      run(at("\U0001F600"), 4, FaceExtend | FaceItalic, 9),
      run(at(" plain"), 20, 0x7F, 36, QRgba64::fromRgba64(0, 0x8000, 0, 0xFFFF)),
      run(at("second"), 3, 0, 12),
      run(at("line"), int16_t(fontNumberForFamily(installed)), FaceCondense | FaceExtend, 14),
  };
  QTextDocument doc;
  doc.setPlainText(text);
  applyStyl(doc, encodeStyl(runs));
  EXPECT_EQ(textOf(doc), text);
  EXPECT_EQ(parseStyl(stylFromDocument(doc)), runs);

  // Applied to a fresh copy of the text, the document's own style data draws the same.
  QTextDocument copy;
  copy.setPlainText(text);
  applyStyl(copy, stylFromDocument(doc));
  for (int i = 0; i < doc.characterCount() - 1; ++i) {
    if (isBreak(doc, i)) continue;
    const QTextCharFormat a = formatAt(doc, i), b = formatAt(copy, i);
    ASSERT_EQ(a.fontFamilies(), b.fontFamilies()) << i;
    ASSERT_EQ(a.fontPointSize(), b.fontPointSize()) << i;
    ASSERT_EQ(a.foreground().color(), b.foreground().color()) << i;
    ASSERT_EQ(faceOf(a, doc.defaultFont()), faceOf(b, copy.defaultFont())) << i;
  }
}

TEST(StylDocument, ALineBreakBelongsToTheRunBeforeIt) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("ab\ncd"));
  applyStyl(doc, encodeStyl({run(0, 3, 0, 12), run(2, 3, FaceBold, 12)}));
  EXPECT_EQ(parseStyl(stylFromDocument(doc)), (QVector<StylRun>{run(0, 3, 0, 12), run(3, 3, FaceBold, 12)}));
}

TEST(StylDocument, FormatsSetThroughQtSurviveTheRoundTrip) {
  QTextDocument doc;
  doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
  doc.setPlainText(QStringLiteral("plain bold italic mono end"));
  auto format = [&](int from, int to, const std::function<void(QTextCharFormat&)>& set) {
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    set(f);
    c.mergeCharFormat(f);
  };
  format(6, 10, [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
  format(11, 17, [](QTextCharFormat& f) {
    f.setFontItalic(true);
    f.setFontUnderline(true);
    f.setForeground(QColor(10, 20, 30));
  });
  format(18, 22, [](QTextCharFormat& f) {
    f.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
    f.setFontPointSize(14);
  });
  const QByteArray styl = stylFromDocument(doc);
  EXPECT_EQ(parseStyl(styl).size(), 7);  // plain, bold, plain, italic, plain, mono, plain

  QTextDocument copy;
  copy.setDefaultFont(doc.defaultFont());
  copy.setPlainText(doc.toPlainText());
  applyStyl(copy, styl);
  for (int i = 0; i < doc.characterCount() - 1; ++i) {
    if (isBreak(doc, i)) continue;
    const QFont a = formatAt(doc, i).font().resolve(doc.defaultFont());
    const QFont b = formatAt(copy, i).font().resolve(copy.defaultFont());
    ASSERT_EQ(a.family(), b.family()) << i;
    ASSERT_EQ(a.pointSizeF(), b.pointSizeF()) << i;
    ASSERT_EQ(a.bold(), b.bold()) << i;
    ASSERT_EQ(a.italic(), b.italic()) << i;
    ASSERT_EQ(a.underline(), b.underline()) << i;
    ASSERT_EQ(formatAt(doc, i).foreground().color().rgb() & 0xFFFFFF,
              formatAt(copy, i).foreground().color().rgb() & 0xFFFFFF)
        << i;
  }
}

TEST(StylDocument, EmptyAndUniformDocumentsGiveOneRun) {
  QTextDocument empty;
  empty.setDefaultFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
  const QVector<StylRun> one = parseStyl(stylFromDocument(empty));
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one[0], run(0, 4, 0, 9));  // Monaco 9, plain, black

  // Formats that differ only in what the style data does not hold make one run.
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("one\ntwo\n\nthree"));
  QTextCursor c(&doc);
  c.setPosition(4);
  c.setPosition(7, QTextCursor::KeepAnchor);
  QTextCharFormat link;
  link.setAnchorHref(QStringLiteral("https://example.org"));
  c.mergeCharFormat(link);
  EXPECT_EQ(parseStyl(stylFromDocument(doc)).size(), 1);
}

TEST(StylDocument, DamagedStyleDataLeavesTheTextAlone) {
  const QString text = QString::fromUtf8("Some text\nwith l\u00efnes \U0001F600 and more");
  QRandomGenerator rng(4242);
  for (int round = 0; round < 2000; ++round) {
    QByteArray data(int(rng.bounded(120)), '\0');
    for (auto& byte : data) byte = char(rng.bounded(256));
    if (round % 2 && data.size() >= 2) {  // a believable count in front
      data[0] = 0;
      data[1] = char(rng.bounded(8));
    }
    QTextDocument doc;
    doc.setPlainText(text);
    applyStyl(doc, data);
    ASSERT_EQ(textOf(doc), text);
  }
  // Runs past the text's end are ignored, those before them applied.
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("abc"));
  applyStyl(doc, encodeStyl({run(0, 3, FaceItalic, 12), run(2, 3, FaceBold, 12), run(50, 3, 0, 40)}));
  EXPECT_TRUE(formatAt(doc, 0).fontItalic());
  EXPECT_EQ(formatAt(doc, 2).fontWeight(), QFont::Bold);
  EXPECT_NE(formatAt(doc, 2).fontPointSize(), 40);
}

TEST(StylFace, EveryCombinationOfFaceBitsComesBack) {
  const QFont base(QStringLiteral("DejaVu Sans"), 12);
  for (int face = 0; face < 128; ++face) {
    QTextCharFormat format;
    format.setForeground(QColor(200, 0, 0));
    setFace(format, face);
    ASSERT_EQ(faceOf(format, base), face);
    // Back to plain turns off what was added for outline and letter spacing.
    setFace(format, 0);
    ASSERT_EQ(faceOf(format, base), 0);
    ASSERT_EQ(format.textOutline().style(), Qt::NoPen);
    ASSERT_EQ(format.font().letterSpacing(), 100);
  }
}

TEST(StylDocument, NewStyleDataReplacesTheOldStyles) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("restyled"));
  applyStyl(doc, encodeStyl({run(0, 22, 0x7F, 30, QRgba64::fromRgba64(0xFFFF, 0, 0, 0xFFFF))}));
  const QVector<StylRun> plain = {run(0, 20, 0, 12)};
  applyStyl(doc, encodeStyl(plain));
  EXPECT_EQ(parseStyl(stylFromDocument(doc)), plain);
}

TEST(StylFace, ReadsQtsOwnPropertiesToo) {
  const QFont base(QStringLiteral("DejaVu Sans"), 12);
  QTextCharFormat format;
  format.setFontWeight(QFont::DemiBold);
  format.setTextOutline(QPen(Qt::black, 1));
  format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
  format.setFontLetterSpacing(-0.5);
  EXPECT_EQ(faceOf(format, base), FaceBold | FaceOutline | FaceCondense);
  QFont boldBase = base;
  boldBase.setBold(true);
  EXPECT_EQ(faceOf(QTextCharFormat(), boldBase), FaceBold);
  // Changing bold directly keeps the other bits.
  QTextCharFormat shadowed;
  setFace(shadowed, FaceShadow | FaceExtend);
  shadowed.setFontWeight(QFont::Bold);
  EXPECT_EQ(faceOf(shadowed, base), FaceShadow | FaceExtend | FaceBold);
}
