// Controls placed at fixed positions in a window's content area, following the edges they are locked to.
#pragma once
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

class QLabel;
class QPushButton;
class QFrame;

namespace tl {

class Window;
class TextFit;

enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

// Owned by its window (deleted with it); its widget lives in the window's content area and goes with it.
class Control {
 public:
  Control(Window* owner, QWidget* widget, int left, int top, int width, int height, int locks);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Controls alive in the program.
  static int liveCount();

  int Left() const { return widget_->x(); }
  int Top() const { return widget_->y(); }
  int Width() const { return widget_->width(); }
  int Height() const { return widget_->height(); }
  void setBounds(int left, int top, int width, int height);
  void setPosition(int left, int top) { setBounds(left, top, Width(), Height()); }
  void setSize(int width, int height) { setBounds(Left(), Top(), width, height); }
  bool Visible() const { return visible_; }
  void setVisible(bool on);
  bool Enabled() const { return widget_->isEnabled(); }
  void setEnabled(bool on) { widget_->setEnabled(on); }
  void Refresh() { widget_->update(); }
  QWidget* widget() const { return widget_; }
  Window* owner() const { return owner_; }

  // Menu commands bound to this control while it has the focus.
  void AddMenuHandler(const QString& itemName, std::function<bool()> handler);
  bool runMenuHandler(const QString& itemName, bool& handled);

  void followWindowResize(int dw, int dh);

 private:
  Window* owner_;
  QPointer<QWidget> widget_;
  int locks_;
  bool visible_ = true;
  std::map<QString, std::function<bool()>> menuHandlers_;
};

// The control a widget belongs to (walking up to the nearest registered control).
Control* controlOf(QWidget* w);

class Label : public Control {
 public:
  Label(Window* owner, int left, int top, int width, int height, int locks, QWidget* parent = nullptr);
  QString Text() const;
  void setText(const QString& text);
  void setAlignment(Qt::Alignment a);
  void setFont(const QString& family, int pointSize);
  QLabel* label() const;
  std::function<bool(int x, int y)> onMouseDown;

 private:
  TextFit* fit_;
};

class PushButton : public Control {
 public:
  PushButton(Window* owner, const QString& caption, int left, int top, int width, int height, int locks);
  void setHelpTag(const QString& tip);
  void setDefault(bool on);
  std::function<void()> onAction;

 private:
  TextFit* fit_;
};

class Placard : public Control {
 public:
  Placard(Window* owner, int left, int top, int width, int height, int locks);
};

// A drawing area: paints through onPaint and reports mouse-downs.
class Canvas : public Control {
 public:
  Canvas(Window* owner, int left, int top, int width, int height, int locks);
  std::function<void(QPainter&)> onPaint;
  std::function<bool(int x, int y)> onMouseDown;
};

}  // namespace tl
