// Style data of a whole QTextDocument, and applying style data to one.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/styled/Styl.h"

namespace tl {

namespace {

// UTF-8 length of the character at i (a surrogate pair counts at its first half). In a
// document's text a paragraph break counts as the one byte of a line end.
int utf8Length(const QString& text, qsizetype i, bool documentText = true) {
  const char16_t c = text[i].unicode();
  if (c < 0x80 || (documentText && c == 0x2029)) return 1;
  if (c < 0x800) return 2;
  if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) return 4;
  if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode())) return 0;
  return 3;  // a lone surrogate is written as a replacement character
}

qsizetype utf8Size(const QString& text) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) n += utf8Length(text, i);
  return n;
}

}  // namespace

QByteArray stylFromDocument(const QTextDocument& document) {
  const QFont base = document.defaultFont();
  QVector<StylRun> runs;
  qsizetype offset = 0;
  auto add = [&](const QTextCharFormat& format) {
    StylRun run = stylRunForFormat(format, base);
    run.start = int32_t(offset);
    if (!runs.isEmpty() && runs.last().start == run.start) runs.removeLast();
    if (!runs.isEmpty() && runs.last().sameStyle(run)) return;
    runs.append(run);
  };
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // The paragraph break before this block belongs to the run before it: Qt gives a break the
    // format of whatever was last applied in the block after it, which says nothing of the text.
    if (block != document.begin()) offset += 1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      add(fragment.charFormat());
      offset += utf8Size(fragment.text());
    }
  }
  if (runs.isEmpty()) {
    offset = 0;
    add(document.begin().charFormat());
  }
  return encodeStyl(runs);
}

void applyStyl(QTextDocument& document, const QByteArray& styl) { applyStyl(document, styl, QString()); }

void applyStyl(QTextDocument& document, const QByteArray& styl, const QString& sourceText) {
  const QVector<StylRun> runs = parseStyl(styl);
  if (runs.isEmpty()) return;
  const QString text = document.toRawText();
  const qsizetype length = document.characterCount() - 1;  // without the closing paragraph break
  // UTF-8 bytes of the character at a document position, taken from the source text where it
  // covers the position (a CR LF pair there is one paragraph break here).
  qsizetype source = 0;
  auto bytesAt = [&](qsizetype position) {
    if (source < sourceText.size()) {
      if (sourceText[source] == u'\r' && source + 1 < sourceText.size() && sourceText[source + 1] == u'\n' &&
          text[position] == QChar::ParagraphSeparator) {
        source += 2;
        return 2;
      }
      return utf8Length(sourceText, source++, false);
    }
    return utf8Length(text, position);
  };
  // Document position of each run's start, walking the text once.
  QVector<qsizetype> positions;
  positions.reserve(runs.size());
  qsizetype position = 0, bytes = 0;
  int next = length > 0 ? bytesAt(0) : 0;
  for (const StylRun& run : runs) {
    while (position < length && bytes + next <= run.start) {
      bytes += next;
      ++position;
      next = position < length ? bytesAt(position) : 0;
    }
    positions.append(position);
    if (position >= length) break;
  }
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (qsizetype i = 0; i < positions.size(); ++i) {
    const qsizetype from = positions[i];
    const qsizetype to = i + 1 < positions.size() ? positions[i + 1] : length;
    if (from >= length) break;
    if (to <= from) continue;
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(formatForStylRun(runs[i]));
  }
  cursor.endEditBlock();
}

}  // namespace tl
