// The rows of the scratch pad's four pop-up buttons and the rules that map a selection's
// attributes to a row and a chosen row to an attribute.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/ui/Color.h"

namespace ScratchPadMenus {

// "-" is a separator row.
const QStringList& sizeRows();
const QStringList& styleRows();
const QStringList& colorRows();

constexpr int kCustomRow = 9;       // "Custom" in the size and colour menus
constexpr int kStyleSeparatorRow = 1;

// The colour row whose colour equals c exactly, else "Custom".
int colorRow(tl::Color c);
// The colour of a colour row's text (compared case-blind); black for "Custom" and anything else.
tl::Color colorForRow(const QString& rowText);

// The size row whose number equals the size exactly, else "Custom".
int sizeRow(double size);
// The size a size row applies: the row text's number ("Custom" gives 0).
double sizeForRow(const QString& rowText);

// The index of the last font whose name equals name (case-blind); -1 when none does.
int fontIndex(const QStringList& fonts, const QString& name);

enum class StyleAction { None, Plain, Bold, Italic, Underline };
// What a style row does, by its text (case-blind, first match wins).
StyleAction styleAction(const QString& rowText);

}  // namespace ScratchPadMenus
