/*
 * Wraps a plain-text QTextEdit and keeps the source text, either as a QString or as raw UTF-8,
 * apart from what is shown. Unless wholeText_ is set, only the first kDisplayLimit units are
 * shown; with keepsTextOnly_ set, nothing is shown. Until the user edits, Text, TextUtf8,
 * TextStart, isEmpty and StyleData answer from the stored source; edited_ switches them to the
 * document. settingText_ keeps display's own change of the widget from counting as an edit.
 */
#include "platform/ui/TextArea.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <memory>

#include "platform/styled/Styl.h"

namespace tl {

namespace {
class Edit : public QTextEdit {
 public:
  TextArea* owner = nullptr;
 protected:
  // When onMouseDown returns true, the press is consumed before QTextEdit sees it.
  void mousePressEvent(QMouseEvent* e) override {
    if (owner && owner->onMouseDown &&
        owner->onMouseDown(e->position().toPoint().x(), e->position().toPoint().y()))
      return;
    QTextEdit::mousePressEvent(e);
    if (owner && owner->onMouseDown) e->accept();  // a control's click never reaches the window
  }
  // Copy and Cut go through the area, which writes the program's own flavours.
  void keyPressEvent(QKeyEvent* e) override {
    // Copy and Cut shortcuts call the area's Copy and Cut and never reach QTextEdit's own.
    if (owner && (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut))) {
      if (e->matches(QKeySequence::Copy)) owner->Copy();
      else owner->Cut();
      e->accept();
      return;
    }
    QTextEdit::keyPressEvent(e);
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (!owner) return QTextEdit::contextMenuEvent(e);
    // The standard menu is deleted by the unique_ptr once exec returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(e->pos()));
    for (QAction* a : menu->actions()) {
      // The actions named "edit-copy" and "edit-cut" lose their built-in handlers and are
      // connected to the area's Copy and Cut instead.
      const bool copy = a->objectName() == QLatin1String("edit-copy");
      if (!copy && a->objectName() != QLatin1String("edit-cut")) continue;
      QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
      TextArea* area = owner;
      QObject::connect(a, &QAction::triggered, [area, copy] { copy ? area->Copy() : area->Cut(); });
    }
    menu->exec(e->globalPos());
  }
};
}  // namespace

TextArea::TextArea(Window* owner, int left, int top, int width, int height, int locks)
    : Control(owner, new Edit, left, top, width, height, locks) {
  static_cast<Edit*>(edit())->owner = this;
  // Pasted or dropped rich text is taken as plain text.
  edit()->setAcceptRichText(false);
  edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QObject::connect(edit(), &QTextEdit::textChanged, [this] {
    // Set by display while it fills the widget, so that filling neither marks the text edited nor
    // runs onTextChange.
    if (settingText_) return;
    edited_ = true;
    if (onTextChange) onTextChange();
  });
}

QTextEdit* TextArea::edit() const { return static_cast<QTextEdit*>(widget()); }

QString TextArea::Text() const {
  // After an edit, the document's text is returned; before one, the stored source is returned in
  // full, even when only its beginning is shown.
  if (edited_) return edit()->document()->toPlainText();
  return fromUtf8_ ? QString::fromUtf8(utf8_) : text_;
}

QByteArray TextArea::TextUtf8() const {
  // Unedited UTF-8 is returned exactly as it was given, without decoding it and encoding it again.
  if (!edited_ && fromUtf8_) return utf8_;
  return Text().toUtf8();
}

namespace {
// The length of the longest beginning of `utf8` that decodes to at most `units` UTF-16 units; it
// ends before the first byte of a character, so no character is cut.
qsizetype utf8PrefixBytes(const QByteArray& utf8, qsizetype units) {
  // Continuation bytes (10xxxxxx) add nothing, and lead bytes from 0xF0 count two units. For "aé😀"
  // (61 C3 A9 F0 9F 98 80) with units 2, "a" and "é" use both units, F0 breaks, and 3 is returned.
  const auto* bytes = reinterpret_cast<const uchar*>(utf8.constData());
  qsizetype at = 0;
  for (; at < utf8.size(); ++at) {
    const uchar b = bytes[at];
    if ((b & 0xC0) == 0x80) continue;  // continues the character before
    const qsizetype width = b >= 0xF0 ? 2 : 1;  // four-byte characters become surrogate pairs
    if (width > units) break;
    units -= width;
  }
  return at;
}
}  // namespace

QString TextArea::TextStart(qsizetype n) const {
  if (edited_ || !fromUtf8_) return Text().left(n);
  // Decodes only the bytes that the requested units need; left trims anything beyond n.
  return QString::fromUtf8(utf8_.constData(), utf8PrefixBytes(utf8_, n)).left(n);
}

bool TextArea::isEmpty() const {
  if (edited_) return edit()->document()->isEmpty();
  // Answers from the stored source without decoding it.
  return fromUtf8_ ? utf8_.isEmpty() : text_.isEmpty();
}

void TextArea::setText(const QString& text) { SetTextAndStyle(text, QByteArray()); }

void TextArea::display(const QString& text, const QByteArray& styl) {
  settingText_ = true;
  // With keepsTextOnly_ the widget stays empty, and it is cleared only when it still holds
  // something.
  if (!keepsTextOnly_) {
    edit()->setPlainText(text);
    if (!styl.isEmpty()) applyStyl(*edit()->document(), styl, text);
  } else if (!edit()->document()->isEmpty()) {
    edit()->clear();
  }
  settingText_ = false;
  // The style data is kept as given and returned by StyleData until the user edits.
  styl_ = styl;
  edited_ = false;
}

namespace {
QString shownPart(const QString& text, qsizetype wholeBytes) {
  // A wholeBytes of 0 or more means the source was longer than the text given. Text within the
  // limit and with -1 is shown as it is; anything else is cut to kDisplayLimit and followed by the
  // notice.
  if (text.size() <= TextArea::kDisplayLimit && wholeBytes < 0) return text;
  return text.left(TextArea::kDisplayLimit) +
         QStringLiteral("\n\n[Only the beginning of this text is shown.]");
}
}  // namespace

void TextArea::SetTextAndStyle(const QString& text, const QByteArray& styl) {
  text_ = text;
  utf8_.clear();
  fromUtf8_ = false;
  display(wholeText_ ? text : shownPart(text, -1), styl);
}

void TextArea::SetUtf8TextAndStyle(const QByteArray& utf8, const QByteArray& styl) {
  if (wholeText_) {
    // With wholeText_, all the bytes are decoded and the QString path is taken, so fromUtf8_ stays
    // false.
    SetTextAndStyle(QString::fromUtf8(utf8), styl);
    return;
  }
  utf8_ = utf8;
  text_.clear();
  fromUtf8_ = true;
  if (keepsTextOnly_) {
    display(QString(), styl);
    return;
  }
  // Only the shown beginning is decoded here.
  const qsizetype shownBytes = utf8PrefixBytes(utf8, kDisplayLimit);
  const QString shown = QString::fromUtf8(utf8.constData(), shownBytes);
  // Passing the full byte count marks the text as cut whenever bytes remain beyond the shown
  // prefix, so the notice appears.
  display(shownPart(shown, shownBytes < utf8.size() ? utf8.size() : -1), styl);
}

QByteArray TextArea::StyleData() const {
  if (!edited_) return styl_;
  // After an edit, the style data is rebuilt from the document's formatting.
  return stylFromDocument(*edit()->document());
}

bool TextArea::ReadOnly() const { return edit()->isReadOnly(); }
void TextArea::setReadOnly(bool on) { edit()->setReadOnly(on); }

void TextArea::setFont(const QString& family, int pointSize) {
  QFont f = edit()->font();
  // An empty family or "System" keeps the current family, and a size of 0 or less keeps the
  // current size.
  if (!family.isEmpty() && family != "System") f.setFamily(family);
  if (pointSize > 0) f.setPointSize(pointSize);
  edit()->setFont(f);
}

void TextArea::setBorder(bool on) { edit()->setFrameStyle(on ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame); }
// Accepting tabs means Tab inserts a tab instead of moving the focus.
void TextArea::setAcceptTabs(bool on) { edit()->setTabChangesFocus(!on); }
void TextArea::SelectAll() { edit()->selectAll(); }
// Counts UTF-16 units of the selected text, as QTextCursor reports it.
int TextArea::SelLength() const { return static_cast<int>(edit()->textCursor().selectedText().size()); }

}  // namespace tl
