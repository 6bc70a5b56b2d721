/*
 * Wraps a QTableWidget and a QComboBox as the framework's list box and pop-up menu, handing each
 * widget to Control and reading it back through a casting accessor. The list box shows no headers,
 * selects whole rows, several at once, and cannot be edited in place. Setters ignore rows and
 * columns out of range, and getters answer them with empty text or false.
 */
#include "platform/ui/ListControls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace tl {

ListBox::ListBox(Window* owner, int left, int top, int width, int height, int locks)
    : Control(owner, new QTableWidget(0, 1), left, top, width, height, locks) {
  table()->horizontalHeader()->setVisible(false);
  table()->verticalHeader()->setVisible(false);
  table()->setSelectionBehavior(QAbstractItemView::SelectRows);
  table()->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// widget() is the QTableWidget passed to Control by the constructor, so the static cast holds.
QTableWidget* ListBox::table() const { return static_cast<QTableWidget*>(widget()); }
int ListBox::ListCount() const { return table()->rowCount(); }
int ListBox::ColumnCount() const { return table()->columnCount(); }
// At least one column is kept: 0 or a negative count gives 1.
void ListBox::setColumnCount(int columns) { table()->setColumnCount(std::max(1, columns)); }
void ListBox::setColumnWidths(const QString& widths) { columnWidths_ = widths; }

QString ListBox::Cell(int row, int column) const {
  const QTableWidgetItem* item = table()->item(row, column);
  // A cell never set, or one out of range, has no item and reads as empty text.
  return item ? item->text() : QString();
}

void ListBox::setCell(int row, int column, const QString& text) {
  if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount()) return;
  // Replaces any item already there; the table owns the new one.
  table()->setItem(row, column, new QTableWidgetItem(text));
}

bool ListBox::Selected(int row) const {
  if (row < 0 || row >= ListCount()) return false;
  // With whole-row selection, a row counts only when all its columns are selected.
  return table()->selectionModel()->isRowSelected(row, QModelIndex());
}

void ListBox::setSelected(int row, bool on) {
  if (row < 0 || row >= ListCount()) return;
  // Selecting column 0 with the Rows flag takes in the whole row; other rows keep their selection.
  table()->selectionModel()->select(table()->model()->index(row, 0),
                                    (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                        QItemSelectionModel::Rows);
}

void ListBox::AddRow(const QString& firstCell) {
  const int row = ListCount();
  table()->insertRow(row);
  // The row is appended at the end; its other cells stay empty until setCell fills them.
  table()->setItem(row, 0, new QTableWidgetItem(firstCell));
}

// Removes every row and its items; the column count stays.
void ListBox::DeleteAllRows() { table()->setRowCount(0); }

PopupMenu::PopupMenu(Window* owner, int left, int top, int width, int height, int locks)
    : Control(owner, new QComboBox, left, top, width, height, locks) {}

QComboBox* PopupMenu::combo() const { return static_cast<QComboBox*>(widget()); }
int PopupMenu::ListCount() const { return combo()->count(); }
// Out of range gives empty text.
QString PopupMenu::List(int i) const { return combo()->itemText(i); }
void PopupMenu::AddRow(const QString& text) { combo()->addItem(text); }
void PopupMenu::DeleteAllRows() { combo()->clear(); }
int PopupMenu::ListIndex() const { return combo()->currentIndex(); }
// An index out of range, e.g. 5 in a three-item menu, clears the choice to -1 instead of being
// ignored.
void PopupMenu::setListIndex(int i) { combo()->setCurrentIndex(i >= 0 && i < ListCount() ? i : -1); }

}  // namespace tl
