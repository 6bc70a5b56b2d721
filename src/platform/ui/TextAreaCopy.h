// What a selection in a text area stands for in the text the area was given.
#pragma once
#include <QString>

namespace tl {

// A stretch of the source text, in UTF-16 units; `to` of -1 runs through to the end of the whole text.
struct SourceSpan {
  qsizetype from = 0;
  qsizetype to = -1;
};

// The document holds `shown`, the source text or its beginning, each CR LF pair as one paragraph
// break, perhaps followed by a note. A selection from selStart to selEnd (document positions) that
// reaches the end of `shown` runs through to the end of the whole text; one that starts in the note
// starts at the end of `shown`.
SourceSpan sourceSpan(const QString& shown, int selStart, int selEnd);

}  // namespace tl
