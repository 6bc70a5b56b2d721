// The Qt top-level widget behind a tl::Window; forwards its events to the window object.
#pragma once
#include <QMainWindow>
#include <QPointer>

namespace tl {

class Window;

class WindowWidget : public QMainWindow {
  Q_OBJECT
 public:
  explicit WindowWidget(Window* owner);
  Window* owner() const { return owner_; }
  void detach() { owner_ = nullptr; }
  void allowClose() { closeAllowed_ = true; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Window* owner_;
  bool closeAllowed_ = false;
  bool watchingHandle_ = false;
};

// Which tl::Window a widget belongs to (none for foreign widgets such as dialogs).
Window* windowOf(const QWidget* w);

}  // namespace tl
