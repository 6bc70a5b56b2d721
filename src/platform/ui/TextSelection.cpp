/*
 * Reads and sets the character attributes of a TextArea's QTextEdit selection. Reads go through
 * selectionFormat, so a mixed selection reports its first character's values. Font, size and
 * colour are set by merging one property with mergeCurrentCharFormat, which covers the selection
 * or, without one, the typing format. Face bits go through faceOf and setFace. They are set
 * stretch by stretch, per run of one format, so each run keeps its other bits. Selection start and
 * length move the edit's cursor, clamped to the document.
 */
#include "platform/ui/TextSelection.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "platform/styled/Styl.h"
#include "platform/ui/TextArea.h"

namespace tl {

namespace {

// The format of the selection's first character, or the typing format without a selection.
QTextCharFormat selectionFormat(QTextEdit* e) {
  const QTextCursor c = e->textCursor();
  if (!c.hasSelection()) return e->currentCharFormat();
  QTextCursor first(e->document());
  // A cursor's charFormat is that of the character before it, so one step past selectionStart
  // reads the first selected character.
  first.setPosition(c.selectionStart());
  first.movePosition(QTextCursor::NextCharacter);
  return first.charFormat();
}

QFont effectiveFont(QTextEdit* e) {
  // resolve fills the properties the format leaves unset from the document's default font, so
  // plain text reports the default family and size.
  return selectionFormat(e).font().resolve(e->document()->defaultFont());
}

// A format that changes only the face bits of `from`, keeping its colour for the outline pen.
QTextCharFormat faceChange(const QTextCharFormat& from, const QFont& base, int bit, bool on) {
  int face = faceOf(from, base);
  face = on ? (face | bit) : (face & ~bit);
  QTextCharFormat change;
  if (from.hasProperty(QTextFormat::ForegroundBrush)) change.setForeground(from.foreground());
  setFace(change, face);
  return change;
}

// characterCount counts the final paragraph separator, so the last cursor position is one less. An
// empty document has a count of 1 and gives 0.
int documentEnd(QTextEdit* e) { return std::max(0, e->document()->characterCount() - 1); }

}  // namespace

QString TextSelection::SelTextFont() const { return effectiveFont(area_->edit()).family(); }

void TextSelection::setSelTextFont(const QString& family) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{family});
  area_->edit()->mergeCurrentCharFormat(f);
}

double TextSelection::SelTextSize() const {
  const QFont f = effectiveFont(area_->edit());
  // A font sized in pixels has a pointSizeF of -1, so its pixel size is returned instead.
  return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
}

void TextSelection::setSelTextSize(double points) {
  if (points <= 0) return;
  QTextCharFormat f;
  f.setFontPointSize(points);
  area_->edit()->mergeCurrentCharFormat(f);
}

Color TextSelection::SelTextColor() const {
  QTextEdit* e = area_->edit();
  const QTextCharFormat f = selectionFormat(e);
  QColor c = e->palette().color(QPalette::Text);
  // Without a foreground brush, or with NoBrush, the text draws in the palette's text colour, so
  // that colour is reported.
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) c = f.foreground().color();
  return RGB(c.red(), c.green(), c.blue());
}

void TextSelection::setSelTextColor(Color c) {
  QTextCharFormat f;
  f.setForeground(QColor(c.Red, c.Green, c.Blue));
  area_->edit()->mergeCurrentCharFormat(f);
}

bool TextSelection::hasFace(int bit) const {
  QTextEdit* e = area_->edit();
  return (faceOf(selectionFormat(e), e->document()->defaultFont()) & bit) != 0;
}

void TextSelection::setFaceBit(int bit, bool on) {
  QTextEdit* e = area_->edit();
  QTextDocument* doc = e->document();
  const QFont base = doc->defaultFont();
  QTextCursor c = e->textCursor();
  if (!c.hasSelection()) {
    // With nothing selected only the typing format changes, so the next typed characters carry the
    // new face.
    e->mergeCurrentCharFormat(faceChange(e->currentCharFormat(), base, bit, on));
    return;
  }
  // Each stretch of one format keeps its other face bits.
  struct Stretch { int start, end; QTextCharFormat format; };
  // The stretches are gathered before anything is changed, since merging formats reshapes the
  // fragments being walked. Each fragment is clipped to the selection. For a selection 5..12 over
  // a bold fragment 0..8 and a plain one 8..20, this gives 5..8 and 8..12.
  std::vector<Stretch> stretches;
  const int start = c.selectionStart(), end = c.selectionEnd();
  for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      const int s = std::max(fr.position(), start), t = std::min(fr.position() + fr.length(), end);
      if (s < t) stretches.push_back({s, t, fr.charFormat()});
    }
  }
  QTextCursor edit(doc);
  // One edit block makes the whole change a single undo step.
  edit.beginEditBlock();
  for (const Stretch& s : stretches) {
    edit.setPosition(s.start);
    edit.setPosition(s.end, QTextCursor::KeepAnchor);
    // Each stretch's change is built from its own format, so turning bold on over an italic
    // stretch keeps it italic.
    edit.mergeCharFormat(faceChange(s.format, base, bit, on));
  }
  edit.endEditBlock();
}

bool TextSelection::SelBold() const { return hasFace(FaceBold); }
bool TextSelection::SelItalic() const { return hasFace(FaceItalic); }
bool TextSelection::SelUnderline() const { return hasFace(FaceUnderline); }
bool TextSelection::SelCondense() const { return hasFace(FaceCondense); }
bool TextSelection::SelExtend() const { return hasFace(FaceExtend); }
bool TextSelection::SelShadow() const { return hasFace(FaceShadow); }
bool TextSelection::SelOutline() const { return hasFace(FaceOutline); }
void TextSelection::setSelBold(bool on) { setFaceBit(FaceBold, on); }
void TextSelection::setSelItalic(bool on) { setFaceBit(FaceItalic, on); }
void TextSelection::setSelUnderline(bool on) { setFaceBit(FaceUnderline, on); }
void TextSelection::setSelCondense(bool on) { setFaceBit(FaceCondense, on); }
void TextSelection::setSelExtend(bool on) { setFaceBit(FaceExtend, on); }
void TextSelection::setSelShadow(bool on) { setFaceBit(FaceShadow, on); }
void TextSelection::setSelOutline(bool on) { setFaceBit(FaceOutline, on); }

int TextSelection::SelStart() const { return area_->edit()->textCursor().selectionStart(); }

int TextSelection::SelLength() const {
  const QTextCursor c = area_->edit()->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void TextSelection::setSelStart(int start) {
  QTextEdit* e = area_->edit();
  QTextCursor c = e->textCursor();
  // An out-of-range start becomes the nearest end; for example, -3 gives 0.
  c.setPosition(std::clamp(start, 0, documentEnd(e)));
  e->setTextCursor(c);
}

void TextSelection::setSelLength(int length) {
  QTextEdit* e = area_->edit();
  QTextCursor c = e->textCursor();
  const int start = c.selectionStart();
  c.setPosition(start);
  // A negative length counts as 0, and the end stops at the document's end. For example, start 4
  // and length 100 in a 20-character document selects 4..20.
  c.setPosition(std::clamp(start + std::max(0, length), 0, documentEnd(e)), QTextCursor::KeepAnchor);
  e->setTextCursor(c);
}

}  // namespace tl
