// The find dialog: edits the text that Find searches for; its Find button (or Return) stores it
// in App::FindString, sets App::FindCounter to 0 and closes the dialog.
#pragma once
#include "platform/ui/Window.h"

namespace tl {
class EditField;
class PushButton;
}  // namespace tl

class FindWindow : public tl::Window {
  Q_OBJECT
 public:
  // The open find dialog, else a new one, shown (application-modal once ShowModal runs).
  static FindWindow* instance();
  static bool exists();

  tl::EditField* findfield() const { return findfield_; }
  tl::PushButton* FindButton() const { return findButton_; }

  void findfield_Open();
  void FindButton_Action();
  void AddMenuHandlers();
  void Event_EnableMenuItems() override;
  bool Event_KeyDown(const QString& key) override;
  void Event_Close() override;
  bool EditSelectAll_Action();

 private:
  FindWindow();
  ~FindWindow() override;
  tl::EditField* findfield_ = nullptr;
  tl::PushButton* findButton_ = nullptr;
};
