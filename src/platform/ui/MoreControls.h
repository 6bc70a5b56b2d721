// Further controls: check box, one-line text field, separator, bevel button with a pop-up menu,
// and the contextual menu.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/Controls.h"

class QCheckBox;
class QLineEdit;
class QToolButton;
class QMenu;

namespace tl {

class TextFit;

class CheckBox : public Control {
 public:
  CheckBox(Window* owner, const QString& caption, int left, int top, int width, int height, int locks);
  bool Value() const;
  // Runs onAction also when the value is set from code (and it changes).
  void setValue(bool on);
  std::function<void()> onAction;

 private:
  QCheckBox* box() const;
  TextFit* fit_;
};

class EditField : public Control {
 public:
  EditField(Window* owner, int left, int top, int width, int height, int locks);
  QString Text() const;
  void setText(const QString& text);
  void SelectAll();
  void setFocus();
  // Called for every typed key with its text; returning true swallows the key.
  std::function<bool(const QString& key)> onKeyDown;
  std::function<void()> onTextChange;

 private:
  QLineEdit* line() const;
};

class Separator : public Control {
 public:
  Separator(Window* owner, int left, int top, int width, int height, int locks);
};

// A button that opens a menu of rows; MenuValue is the chosen or marked row.
class BevelButton : public Control {
 public:
  BevelButton(Window* owner, const QString& caption, int left, int top, int width, int height, int locks);
  QString Caption() const;
  void setCaption(const QString& caption);
  void setCaptionBold(bool on);
  void setCaptionItalic(bool on);
  void setCaptionUnderline(bool on);
  void AddRow(const QString& text);  // "-" adds a separator
  void AddRows(const QStringList& texts);  // many rows at once, the menu built once
  void AddSeparator() { AddRow(QStringLiteral("-")); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  QString List(int row) const;
  int MenuValue() const { return menuValue_; }
  void setMenuValue(int row);  // marks the row
  std::function<void()> onAction;  // a row was chosen; MenuValue is that row

 private:
  void rebuildMenu();
  void markRow();
  QToolButton* button() const;
  TextFit* fit_;
  QMenu* menu_;
  QStringList rows_;
  int menuValue_ = 0;
};

// A menu shown at the mouse: rows added before it opens, the chosen row reported.
class ContextualMenu {
 public:
  void DeleteAllRows() { rows_.clear(); }
  void AddRow(const QString& text) { rows_ << text; }  // "-" adds a separator
  void AddSeparator() { rows_ << QStringLiteral("-"); }
  int Count() const { return static_cast<int>(rows_.size()); }
  // Shows the menu at the global mouse position; returns the chosen row's text, empty when none.
  QString Open();

 private:
  QStringList rows_;
};

// Whether the current mouse click asks for a contextual menu (right button, or Ctrl with the left).
bool IsContextualClick(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace tl
