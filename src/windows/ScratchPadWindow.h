// The scratch pad: free styled text that goes back to the system clipboard when the pad loses
// activation and when it closes.
#pragma once
#include <QString>

#include "platform/ui/Timer.h"
#include "platform/ui/Window.h"

namespace tl {
class BevelButton;
class PushButton;
class Separator;
class TextArea;
class TextSelection;
}  // namespace tl

class ScratchPadWindow : public tl::Window {
  Q_OBJECT
 public:
  // The open pad, else a new, empty one, shown.
  static ScratchPadWindow* instance();
  static bool exists();

  // The pad's text is written with its style data when it closes.
  bool IAmStyled = false;

  tl::TextArea* EditField1() const { return editField1_; }
  tl::Separator* Separator1() const { return separator1_; }
  tl::PushButton* ButtonClose() const { return buttonClose_; }
  tl::BevelButton* FontButton() const { return fontButton_; }
  tl::BevelButton* Sizebutton() const { return sizebutton_; }
  tl::BevelButton* StyleButton() const { return styleButton_; }
  tl::BevelButton* ColorButton() const { return colorButton_; }
  tl::Timer* Timer2() { return &timer2_; }

  // Loads the system clipboard's text (and style data) into the pad.
  void init();

  void Event_Open() override;
  void Event_Deactivate() override;
  void Event_Close() override;
  void Event_EnableMenuItems() override;
  void AddMenuHandlers();
  bool EditSelectAll_Action();

  // The formatting buttons.
  void EditField1_SelChange();
  void ButtonClose_Action();
  void FontButton_Open();
  void FontButton_Action();
  void Sizebutton_Open();
  void Sizebutton_Action();
  void StyleButton_Open();
  void StyleButton_Action();
  void ColorButton_Open();
  void ColorButton_Action();
  void Timer2_Action();

 private:
  ScratchPadWindow();
  ~ScratchPadWindow() override;
  void CreateControls();
  tl::TextSelection selection() const;
  // The pad's text (with its style data) onto the clipboard: at once, or once a copy of another
  // program's still on its way has been captured.
  void writeClipboard(bool withStyle, bool afterCopyOnItsWay);

  tl::TextArea* editField1_ = nullptr;
  tl::Separator* separator1_ = nullptr;
  tl::PushButton* buttonClose_ = nullptr;
  tl::BevelButton* fontButton_ = nullptr;
  tl::BevelButton* sizebutton_ = nullptr;
  tl::BevelButton* styleButton_ = nullptr;
  tl::BevelButton* colorButton_ = nullptr;
  tl::Timer timer2_;
  bool closing_ = false;
};
