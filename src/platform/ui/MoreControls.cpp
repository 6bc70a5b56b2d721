/*
 * Wraps Qt widgets as the program's Controls: a check box and a bevel button whose captions pass
 * through a TextFit, a line edit that offers each typed key to onKeyDown first, a sunken frame
 * line, and a menu that opens at the mouse. BevelButton keeps its rows as strings, with "-"
 * meaning a separator, and rebuilds its QMenu from them after every addition. menuValue_ is an
 * index into those rows, and a check mark follows it.
 */
#include "platform/ui/MoreControls.h"

#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <limits>

#include "platform/ui/TextFit.h"

namespace tl {

namespace {
// A line edit that passes every key press carrying text to its EditField's onKeyDown before
// handling it; keys without text, such as the arrows, always go straight to QLineEdit.
class KeyLineEdit : public QLineEdit {
 public:
  EditField* owner = nullptr;
 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // When onKeyDown returns true the key is swallowed; for example, returning true for "a" keeps
    // the letter out of the field.
    if (owner && owner->onKeyDown && !e->text().isEmpty() && owner->onKeyDown(e->text())) return;
    QLineEdit::keyPressEvent(e);
  }
};
}  // namespace

CheckBox::CheckBox(Window* owner, const QString& caption, int left, int top, int width, int height, int locks)
    : Control(owner, new QCheckBox(caption), left, top, width, height, locks) {
  // The caption is set through the TextFit, which is handed a setter that writes the text into the
  // box.
  fit_ = new TextFit(box(), [b = box()](const QString& text) { b->setText(text); });
  fit_->setText(caption);
  // toggled fires for clicks and for setChecked from setValue alike, but only when the state
  // changes, so setting the current value runs no onAction.
  QObject::connect(box(), &QCheckBox::toggled, [this](bool) {
    if (onAction) onAction();
  });
}

QCheckBox* CheckBox::box() const { return static_cast<QCheckBox*>(widget()); }
bool CheckBox::Value() const { return box()->isChecked(); }
void CheckBox::setValue(bool on) { box()->setChecked(on); }

EditField::EditField(Window* owner, int left, int top, int width, int height, int locks)
    : Control(owner, new KeyLineEdit, left, top, width, height, locks) {
  // The link back is set after the base constructor has made the widget; while it is null, keys
  // pass through untouched.
  static_cast<KeyLineEdit*>(line())->owner = this;
  line()->setMaxLength(std::numeric_limits<int>::max());  // no length limit (the toolkit stops at 32,767)
  // textChanged is also emitted for setText from code, so onTextChange runs for changes made by
  // the program, not only for typing.
  QObject::connect(line(), &QLineEdit::textChanged, [this](const QString&) {
    if (onTextChange) onTextChange();
  });
}

QLineEdit* EditField::line() const { return static_cast<QLineEdit*>(widget()); }
QString EditField::Text() const { return line()->text(); }
void EditField::setText(const QString& text) { line()->setText(text); }
void EditField::SelectAll() { line()->selectAll(); }
void EditField::setFocus() { line()->setFocus(); }

Separator::Separator(Window* owner, int left, int top, int width, int height, int locks)
    : Control(owner, new QFrame, left, top, width, height, locks) {
  auto* f = static_cast<QFrame*>(widget());
  // The orientation follows the shape: 200 x 2 (or a square) draws a horizontal line, 2 x 40 a
  // vertical one.
  f->setFrameShape(width >= height ? QFrame::HLine : QFrame::VLine);
  f->setFrameShadow(QFrame::Sunken);
}

BevelButton::BevelButton(Window* owner, const QString& caption, int left, int top, int width, int height,
                         int locks)
    : Control(owner, new QToolButton, left, top, width, height, locks) {
  fit_ = new TextFit(button(), [b = button()](const QString& text) { b->setText(text); });
  fit_->setText(caption);
  // InstantPopup opens the menu on any press of the button, not only on an arrow part.
  button()->setPopupMode(QToolButton::InstantPopup);
  // Parented to the button, so Qt deletes the menu together with the button.
  menu_ = new QMenu(button());
  button()->setMenu(menu_);
}

QToolButton* BevelButton::button() const { return static_cast<QToolButton*>(widget()); }
QString BevelButton::Caption() const { return fit_->text(); }
void BevelButton::setCaption(const QString& caption) { fit_->setText(caption); }

void BevelButton::setCaptionBold(bool on) {
  // Each style setter copies the current font and changes one attribute, so bold, italic and
  // underline can be combined.
  QFont f = button()->font();
  f.setBold(on);
  button()->setFont(f);
}
void BevelButton::setCaptionItalic(bool on) {
  QFont f = button()->font();
  f.setItalic(on);
  button()->setFont(f);
}
void BevelButton::setCaptionUnderline(bool on) {
  QFont f = button()->font();
  f.setUnderline(on);
  button()->setFont(f);
}

void BevelButton::AddRow(const QString& text) {
  rows_ << text;
  rebuildMenu();
}

void BevelButton::AddRows(const QStringList& texts) {
  // All the rows are appended first and the menu is rebuilt once, instead of once per row.
  rows_ << texts;
  rebuildMenu();
}

// An out-of-range row, such as -1 or RowCount(), gives an empty string.
QString BevelButton::List(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : QString(); }

void BevelButton::setMenuValue(int row) {
  // Any number is stored, even one out of range, in which case no row shows a check; onAction does
  // not run.
  menuValue_ = row;
  markRow();
}

void BevelButton::markRow() {
  const QList<QAction*> actions = menu_->actions();
  // Separators are actions in this list too, so action index i is row index i; separators are not
  // checkable and are skipped.
  for (int i = 0; i < actions.size(); ++i)
    if (actions[i]->isCheckable()) actions[i]->setChecked(i == menuValue_);
}

void BevelButton::rebuildMenu() {
  // Removes the old actions, along with their connections, before every row is added again from
  // rows_.
  menu_->clear();
  for (int i = 0; i < rows_.size(); ++i) {
    if (rows_[i] == QLatin1String("-")) {
      menu_->addSeparator();
      continue;
    }
    QAction* a = menu_->addAction(rows_[i]);
    a->setCheckable(true);
    a->setChecked(i == menuValue_);
    // The lambda captures the row index, which counts separators: with rows {"A", "-", "B"},
    // choosing B sets menuValue_ to 2.
    QObject::connect(a, &QAction::triggered, [this, i] {
      menuValue_ = i;
      markRow();
      if (onAction) onAction();
    });
  }
}

QString ContextualMenu::Open() {
  // A fresh menu is built from rows_ on every call; exec blocks until a row is chosen or the menu
  // is dismissed.
  QMenu menu;
  for (const QString& r : rows_) {
    if (r == QLatin1String("-")) menu.addSeparator();
    else menu.addAction(r);
  }
  QAction* chosen = menu.exec(QCursor::pos());
  // Gives back the text rather than a position, so two rows with equal text cannot be told apart;
  // dismissing the menu gives an empty string.
  return chosen ? chosen->text() : QString();
}

bool IsContextualClick(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  return (buttons & Qt::RightButton) || ((buttons & Qt::LeftButton) && (modifiers & Qt::ControlModifier));
}

}  // namespace tl
