// The about window: logo, name, tagline, version and two links; it closes itself 2500 ms after
// it was made. A mouse-down opens the link the pointer is over.
#pragma once
#include <QImage>

#include "platform/ui/Timer.h"
#include "platform/ui/Window.h"

namespace tl {
class Canvas;
class Label;
}  // namespace tl

class AboutWindow : public tl::Window {
  Q_OBJECT
 public:
  // The open about window, else a new one, shown.
  static AboutWindow* instance();
  static bool exists();

  static const QString kWebLink;   // shown and opened as they are, angle brackets included
  static const QString kMailLink;

  bool webflag = false;   // the pointer is over the web link
  bool mailflag = false;  // the pointer is over the mail link

  tl::Label* StaticText1() const { return staticText1_; }
  tl::Label* StaticText2() const { return staticText2_; }
  tl::Label* StaticText5() const { return staticText5_; }
  tl::Label* webtext() const { return webtext_; }
  tl::Label* mailtext() const { return mailtext_; }
  tl::Label* StaticText6() const { return staticText6_; }
  tl::Label* StaticText7() const { return staticText7_; }
  tl::Canvas* LogoCanvas() const { return logoCanvas_; }
  tl::Label* StaticText8() const { return staticText8_; }
  tl::Label* StaticText9() const { return staticText9_; }
  tl::Label* StaticText11() const { return staticText11_; }
  tl::Timer* Timer1() { return &timer1_; }

  void webtext_MouseExit();
  void webtext_MouseEnter();
  void mailtext_MouseExit();
  void mailtext_MouseEnter();
  void Timer1_Action();
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  void Event_Close() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AboutWindow();
  ~AboutWindow() override;
  tl::Label* label(int left, int top, int width, int height, int locks, const QString& text, int size,
                   Qt::Alignment align, QRgb colour = 0xFF000000);

  tl::Label* staticText1_ = nullptr;
  tl::Label* staticText2_ = nullptr;
  tl::Label* staticText5_ = nullptr;
  tl::Label* webtext_ = nullptr;
  tl::Label* mailtext_ = nullptr;
  tl::Label* staticText6_ = nullptr;
  tl::Label* staticText7_ = nullptr;
  tl::Canvas* logoCanvas_ = nullptr;
  tl::Label* staticText8_ = nullptr;
  tl::Label* staticText9_ = nullptr;
  tl::Label* staticText11_ = nullptr;
  QImage backdrop_;
  tl::Timer timer1_;
};
