// The preferences window: edits the seven settings of Module1. Check boxes and a captured hot key
// take effect at once; the Close button applies the clip limit and saves everything. The monitor
// is paused while the window is open.
#pragma once
#include <QString>

#include "platform/ui/Timer.h"
#include "platform/ui/Window.h"

namespace tl {
class CheckBox;
class EditField;
class Label;
class PushButton;
}  // namespace tl

class PreferencesWindow : public tl::Window {
  Q_OBJECT
 public:
  // The open preferences window, else a new one (built from the current settings, not shown).
  static PreferencesWindow* instance();
  static bool exists();

  tl::PushButton* PushButton1() const { return pushButton1_; }
  tl::CheckBox* CheckBoxGlobalText() const { return checkBoxGlobalText_; }
  tl::CheckBox* hotkeybox() const { return hotkeybox_; }
  tl::CheckBox* togglebox() const { return togglebox_; }
  tl::PushButton* setbutton() const { return setbutton_; }
  tl::Label* hotkeytextfield() const { return hotkeytextfield_; }
  tl::Timer* settimer() { return &settimer_; }
  tl::EditField* limitfield() const { return limitfield_; }
  tl::Label* StaticText1() const { return staticText1_; }
  tl::CheckBox* Saveclipboardbox() const { return saveclipboardbox_; }
  tl::CheckBox* CheckBoxFrontOnly() const { return checkBoxFrontOnly_; }

  // Control handlers.
  void PushButton1_Action();
  void CheckBoxGlobalText_Open();
  void CheckBoxGlobalText_Action();
  void hotkeybox_Open();
  void hotkeybox_Action();
  void togglebox_Open();
  void togglebox_Action();
  void setbutton_Action();   // starts the hot-key capture
  void hotkeytextfield_Open();
  void settimer_Action();    // one capture tick
  void limitfield_Open();
  bool limitfield_KeyDown(const QString& key);
  void Saveclipboardbox_Open();
  void Saveclipboardbox_Action();
  void CheckBoxFrontOnly_Action();
  void CheckBoxFrontOnly_Open();

  void AddMenuHandlers();
  void Event_EnableMenuItems() override;
  void Event_Open() override;
  void Event_Close() override;
  bool Event_KeyDown(const QString& key) override;
  bool EditSelectAll_Action();

 private:
  PreferencesWindow();
  ~PreferencesWindow() override;
  void CreateControls();
  void runOpenHandlers();

  tl::PushButton* pushButton1_ = nullptr;
  tl::CheckBox* checkBoxGlobalText_ = nullptr;
  tl::CheckBox* hotkeybox_ = nullptr;
  tl::CheckBox* togglebox_ = nullptr;
  tl::PushButton* setbutton_ = nullptr;
  tl::Label* hotkeytextfield_ = nullptr;
  tl::Timer settimer_;
  tl::EditField* limitfield_ = nullptr;
  tl::Label* staticText1_ = nullptr;
  tl::CheckBox* saveclipboardbox_ = nullptr;
  tl::CheckBox* checkBoxFrontOnly_ = nullptr;
};
