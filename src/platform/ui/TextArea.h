// The styled multi-line text control; keeps the style data it was given byte-exact until the text is edited.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/ui/Controls.h"

class QTextEdit;

namespace tl {

class TextArea : public Control {
 public:
  TextArea(Window* owner, int left, int top, int width, int height, int locks);

  QString Text() const;
  // The text as UTF-8: the bytes it was given, unchanged (also when they are not valid UTF-8),
  // until the text is edited.
  QByteArray TextUtf8() const;
  void setText(const QString& text);
  // Sets text and "styl" style data in one step.
  void SetTextAndStyle(const QString& text, const QByteArray& styl);
  // The same from UTF-8 bytes, which are kept as given (shared, not copied).
  void SetUtf8TextAndStyle(const QByteArray& utf8, const QByteArray& styl);
  bool isEmpty() const;
  // The first n characters of Text(), without decoding the rest (UTF-8 text is never cut inside a character).
  QString TextStart(qsizetype n) const;

  // Longer texts are kept whole but only their beginning is laid out on screen.
  static constexpr qsizetype kDisplayLimit = 64 * 1024;
  // An editable area must show the whole text, so that an edit never loses the rest.
  void setShowsWholeText(bool on) { wholeText_ = on; }
  // A text area that is never seen (the monitor's mirror) keeps its text and style data without
  // laying them out.
  void setKeepsTextOnly(bool on) { keepsTextOnly_ = on; }
  // The style data: as given when the text has not been edited since, else built from the text's styles.
  QByteArray StyleData() const;

  bool ReadOnly() const;
  void setReadOnly(bool on);
  void setFont(const QString& family, int pointSize);
  void setBorder(bool on);
  void setAcceptTabs(bool on);
  void SelectAll();
  int SelLength() const;
  // Puts the selection on the clipboard as the program's own flavours: "TEXT", and "styl" when the
  // text has style data. A selection that reaches the end of a text shown only in part copies
  // through to the end of the whole text; the note after the shown part is never copied.
  void Copy();
  // Copy, then the selection is removed (an editable area).
  void Cut();

  QTextEdit* edit() const;
  std::function<bool(int x, int y)> onMouseDown;
  std::function<void()> onTextChange;

 private:
  void display(const QString& text, const QByteArray& styl);
  QString text_;
  QByteArray utf8_;
  bool fromUtf8_ = false;
  QByteArray styl_;
  bool edited_ = false;
  bool settingText_ = false;
  bool wholeText_ = false;
  bool keepsTextOnly_ = false;
};

}  // namespace tl
