// Captions and label texts that read whole. A control too narrow for its text grows into the free
// room beside it (up to its neighbours on the same row or the window's edge); where that is not
// enough it shows the text cut short with "..." and gives the whole text as its tooltip.
#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace tl {

class TextFit : public QObject {
  Q_OBJECT
 public:
  // show puts a text on the widget: the whole text or its shortened form.
  TextFit(QWidget* widget, std::function<void(const QString&)> show);

  const QString& text() const { return text_; }  // the whole text
  void setText(const QString& text);
  void refit();  // after a change of size, font or style (done by itself for the widget's own events)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void growInto(int needed);
  void showShortened();
  void setTip(bool shortened);

  QWidget* widget_;
  std::function<void(const QString&)> show_;
  QString text_;
  QString ownTip_;  // the tooltip this object set, to tell it from a help tag
  QString helpTag_;
  bool busy_ = false;
};

// The width the widget needs to show its current text whole: the size hint, but for a push
// button (whose hint has a minimum width of the style's) the text with the button's frame.
int widthForText(const QWidget* widget);

}  // namespace tl
