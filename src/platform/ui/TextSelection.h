// The character attributes of a text area's selection: read from its first character (from the
// typing attributes when nothing is selected) and applied to the whole selection (to the typing
// attributes when nothing is selected).
#pragma once
#include <QString>

#include "platform/ui/Color.h"

namespace tl {

class TextArea;

class TextSelection {
 public:
  explicit TextSelection(TextArea* area) : area_(area) {}

  QString SelTextFont() const;
  void setSelTextFont(const QString& family);
  double SelTextSize() const;
  // A size of 0 or less is no font size and leaves the text as it is.
  void setSelTextSize(double points);
  Color SelTextColor() const;
  void setSelTextColor(Color c);

  bool SelBold() const;
  bool SelItalic() const;
  bool SelUnderline() const;
  bool SelCondense() const;
  bool SelExtend() const;
  bool SelShadow() const;
  bool SelOutline() const;
  void setSelBold(bool on);
  void setSelItalic(bool on);
  void setSelUnderline(bool on);
  void setSelCondense(bool on);
  void setSelExtend(bool on);
  void setSelShadow(bool on);
  void setSelOutline(bool on);

  int SelStart() const;
  int SelLength() const;
  void setSelStart(int start);    // collapses the selection there
  void setSelLength(int length);  // from SelStart

 private:
  bool hasFace(int bit) const;
  void setFaceBit(int bit, bool on);
  TextArea* area_;
};

}  // namespace tl
