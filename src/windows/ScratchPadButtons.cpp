// The scratch pad's Font, Size, Style and Color pop-up buttons: applying a row to the selection
// and showing the selection's formatting on the buttons.
#include <QFont>

#include "platform/ui/Fonts.h"
#include "platform/ui/MoreControls.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextSelection.h"
#include "windows/ScratchPadMenus.h"
#include "windows/ScratchPadWindow.h"

namespace {

// Read anew on every call, including every Timer2 refresh, rather than kept.
QStringList installedFonts() { return tl::FontList(); }

// Calls setMenuValue only when the row differs, so an unchanged row is not set again.
void markRow(tl::BevelButton* b, int row) {
  if (b->MenuValue() != row) b->setMenuValue(row);
}

// Each caption flag is touched only when the button's font differs from the selection.
void showFace(tl::BevelButton* b, bool bold, bool italic, bool underline) {
  const QFont f = b->widget()->font();
  if (f.bold() != bold) b->setCaptionBold(bold);
  if (f.italic() != italic) b->setCaptionItalic(italic);
  if (f.underline() != underline) b->setCaptionUnderline(underline);
}

}  // namespace

void ScratchPadWindow::FontButton_Open() { fontButton_->AddRows(installedFonts()); }

void ScratchPadWindow::Sizebutton_Open() { sizebutton_->AddRows(ScratchPadMenus::sizeRows()); }

void ScratchPadWindow::StyleButton_Open() { styleButton_->AddRows(ScratchPadMenus::styleRows()); }

void ScratchPadWindow::ColorButton_Open() {
  colorButton_->AddRows(ScratchPadMenus::colorRows());
  // A colour outside the eight named ones gives kCustomRow (9), the "Custom" row, which then
  // becomes the caption. For example, a selection coloured (127,127,127) gives row 1, "Gray".
  const int row = ScratchPadMenus::colorRow(selection().SelTextColor());
  markRow(colorButton_, row);
  colorButton_->setCaption(colorButton_->List(row));
}

void ScratchPadWindow::FontButton_Action() {
  // Every formatting action marks the pad as styled, so the close writes its style data too.
  IAmStyled = true;
  tl::TextSelection sel = selection();
  sel.setSelTextFont(tl::Font(fontButton_->MenuValue()));
  // The caption comes from the selection's font after the change, and the row is marked only when
  // that font is found in the list (index 0 or above).
  const int found = ScratchPadMenus::fontIndex(installedFonts(), sel.SelTextFont());
  if (found >= 0) markRow(fontButton_, found);
  fontButton_->setCaption(sel.SelTextFont());
}

void ScratchPadWindow::Sizebutton_Action() {
  IAmStyled = true;
  tl::TextSelection sel = selection();
  // Row text "24" applies size 24; "Custom" gives 0. The row is then looked up again from the size
  // that was applied, so a size outside the eight listed marks "Custom".
  sel.setSelTextSize(ScratchPadMenus::sizeForRow(sizebutton_->List(sizebutton_->MenuValue())));
  const int row = ScratchPadMenus::sizeRow(sel.SelTextSize());
  markRow(sizebutton_, row);
  sizebutton_->setCaption(sizebutton_->List(row));
}

void ScratchPadWindow::StyleButton_Action() {
  IAmStyled = true;
  tl::TextSelection sel = selection();
  // The "-" row maps to None and changes nothing. Plain clears all seven attributes, while Bold,
  // Italic and Underline each flip their current state.
  switch (ScratchPadMenus::styleAction(styleButton_->List(styleButton_->MenuValue()))) {
    case ScratchPadMenus::StyleAction::Plain:
      sel.setSelBold(false);
      sel.setSelItalic(false);
      sel.setSelUnderline(false);
      sel.setSelCondense(false);
      sel.setSelExtend(false);
      sel.setSelShadow(false);
      sel.setSelOutline(false);
      break;
    case ScratchPadMenus::StyleAction::Bold: sel.setSelBold(!sel.SelBold()); break;
    case ScratchPadMenus::StyleAction::Italic: sel.setSelItalic(!sel.SelItalic()); break;
    case ScratchPadMenus::StyleAction::Underline: sel.setSelUnderline(!sel.SelUnderline()); break;
    case ScratchPadMenus::StyleAction::None: break;
  }
  showFace(styleButton_, sel.SelBold(), sel.SelItalic(), sel.SelUnderline());
  // The menu goes back to the separator row, so no style row stays marked after use.
  styleButton_->setMenuValue(ScratchPadMenus::kStyleSeparatorRow);
}

void ScratchPadWindow::ColorButton_Action() {
  IAmStyled = true;
  // Row text that names no colour, such as "Custom", applies black.
  const QString row = colorButton_->List(colorButton_->MenuValue());
  selection().setSelTextColor(ScratchPadMenus::colorForRow(row));
  colorButton_->setCaption(row);
}

// Each selection or cursor change sets the timer's mode to 1, and Timer2_Action then brings the
// four buttons up to date with the selection.
void ScratchPadWindow::EditField1_SelChange() { timer2_.setMode(1); }

void ScratchPadWindow::Timer2_Action() {
  const tl::TextSelection sel = selection();
  const int colorRow = ScratchPadMenus::colorRow(sel.SelTextColor());
  markRow(colorButton_, colorRow);
  colorButton_->setCaption(colorButton_->List(colorRow));

  const QStringList fonts = installedFonts();
  const QString font = sel.SelTextFont();
  const int found = ScratchPadMenus::fontIndex(fonts, font);
  if (found >= 0) markRow(fontButton_, found);
  // The font caption is set only when the font list is non-empty; the row is marked only when the
  // selection's font is in that list.
  if (!fonts.isEmpty()) fontButton_->setCaption(font);

  showFace(styleButton_, sel.SelBold(), sel.SelItalic(), sel.SelUnderline());

  const int sizeRow = ScratchPadMenus::sizeRow(sel.SelTextSize());
  markRow(sizebutton_, sizeRow);
  sizebutton_->setCaption(sizebutton_->List(sizeRow));
}
