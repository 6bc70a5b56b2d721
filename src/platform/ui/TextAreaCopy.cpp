// Copy and Cut of a text area through the program's own clipboard writer.
#include "platform/ui/TextAreaCopy.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardService.h"
#include "platform/styled/Styl.h"
#include "platform/ui/TextArea.h"

namespace tl {

SourceSpan sourceSpan(const QString& shown, int selStart, int selEnd) {
  const qsizetype n = shown.size();
  qsizetype position = 0, unit = 0;
  auto advanceTo = [&](qsizetype target) {
    while (position < target && unit < n) {
      unit += shown[unit] == u'\r' && unit + 1 < n && shown[unit + 1] == u'\n' ? 2 : 1;
      ++position;
    }
    return unit;
  };
  SourceSpan span;
  span.from = advanceTo(selStart);
  const qsizetype to = advanceTo(selEnd);
  span.to = to >= n ? -1 : to;
  return span;
}

namespace {

// The selection of an edited document, with the style data of its characters.
void selectionOfDocument(const QTextEdit* edit, QByteArray& utf8, QByteArray& styl) {
  const QTextDocumentFragment fragment = edit->textCursor().selection();
  utf8 = fragment.toPlainText().toUtf8();
  QTextDocument part;
  part.setDefaultFont(edit->document()->defaultFont());
  QTextCursor(&part).insertFragment(fragment);
  styl = stylFromDocument(part);
}

}  // namespace

void TextArea::Copy() {
  const QTextCursor cursor = edit()->textCursor();
  if (!cursor.hasSelection()) return;
  QByteArray utf8, styl;
  if (edited_) {
    selectionOfDocument(edit(), utf8, styl);
  } else {
    const QString shown = wholeText_ ? Text() : TextStart(kDisplayLimit);
    const SourceSpan span = sourceSpan(shown, cursor.selectionStart(), cursor.selectionEnd());
    if (span.from == 0 && span.to < 0) {
      // The whole text: the bytes and style data as the area was given them.
      utf8 = TextUtf8();
      styl = styl_;
    } else {
      const QString whole = Text();
      const qsizetype length = span.to < 0 ? -1 : span.to - span.from;
      utf8 = QStringView(whole).mid(span.from, length).toUtf8();
      if (!styl_.isEmpty()) {
        const qsizetype start = QStringView(whole).left(span.from).toUtf8().size();
        styl = stylRange(styl_, start, start + utf8.size());
      }
    }
  }
  // Written once another program's copy on its way is captured.
  ClipboardService::instance().writeWhenQuiet([utf8, styl] {
    Clipboard clipboard;
    clipboard.AddRawData(utf8, QStringLiteral("TEXT"));
    if (!styl.isEmpty()) clipboard.AddRawData(styl, QStringLiteral("styl"));
    clipboard.Close();
  });
}

void TextArea::Cut() {
  if (ReadOnly() || !edit()->textCursor().hasSelection()) return;
  Copy();
  edit()->textCursor().removeSelectedText();
}

}  // namespace tl
