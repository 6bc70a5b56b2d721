// A multi-column list box and a pop-up menu, with the framework's members.
#pragma once
#include <QString>

#include "platform/ui/Controls.h"

// Forward declarations keep Qt's widget headers out of this header.
class QTableWidget;
class QComboBox;

namespace tl {

// Rows of text cells with row selection; a row is added with its first cell, and the other cells
// are filled one by one.
class ListBox : public Control {
 public:
  ListBox(Window* owner, int left, int top, int width, int height, int locks);
  int ListCount() const;
  int ColumnCount() const;
  void setColumnCount(int columns);
  QString ColumnWidths() const { return columnWidths_; }  // e.g. "50%,50%" or "80,*"
  void setColumnWidths(const QString& widths);
  QString Cell(int row, int column) const;
  void setCell(int row, int column, const QString& text);
  bool Selected(int row) const;
  void setSelected(int row, bool on);
  void AddRow(const QString& firstCell);
  void DeleteAllRows();

 private:
  QTableWidget* table() const;
  // Held as the text given.
  QString columnWidths_;
};

// A drop-down of text items with one current choice.
class PopupMenu : public Control {
 public:
  PopupMenu(Window* owner, int left, int top, int width, int height, int locks);
  int ListCount() const;
  QString List(int i) const;
  void AddRow(const QString& text);
  void DeleteAllRows();
  int ListIndex() const;  // -1 when nothing is chosen
  void setListIndex(int i);

 private:
  // The control's widget as its combo box.
  QComboBox* combo() const;
};

}  // namespace tl
