// The get-info window: a read-only text written by the clipboard window's Get Info; it closes
// itself 5000 ms after it was made, or at the first key press or mouse-down in it.
#pragma once
#include "platform/ui/Timer.h"
#include "platform/ui/Window.h"

namespace tl {
class TextArea;
}

class infowindow : public tl::Window {
  Q_OBJECT
 public:
  // The open get-info window, else a new one, shown.
  static infowindow* instance();
  static bool exists();

  tl::TextArea* infofield() const { return infofield_; }
  tl::Timer* Timer1() { return &timer1_; }

  bool infofield_KeyDown(const QString& key);
  bool infofield_MouseDown(int x, int y);
  void Timer1_Action();
  bool Event_KeyDown(const QString& key) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  void Event_Close() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  infowindow();
  ~infowindow() override;
  tl::TextArea* infofield_ = nullptr;
  tl::Timer timer1_;
};
