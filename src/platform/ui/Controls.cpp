/*
 * Each Control wraps one QWidget placed at fixed coordinates in its window's content area and tags
 * that widget with a pointer back to itself, which lets controlOf find the control from any widget
 * inside it. The subclasses build their widgets: MouseLabel and CanvasWidget pass mouse presses to
 * the owning control's onMouseDown, and Canvas also paints through onPaint. When the window
 * resizes, followWindowResize moves or stretches each widget according to the edges it is locked
 * to. widget_ is a QPointer, so a widget deleted with its parent leaves it null and the destructor
 * deletes nothing.
 */
#include "platform/ui/Controls.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/ui/TextFit.h"
#include "platform/ui/Window.h"

namespace tl {

namespace {
// The widget property holding the Control pointer that controlOf looks for.
const char* kControlProperty = "tl_control";
// Raised in each constructor and lowered in each destructor, and read through liveCount.
int g_liveControls = 0;

class MouseLabel : public QLabel {
 public:
  Label* owner = nullptr;
  using QLabel::QLabel;
 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // A handler that returns true consumes the press, and default handling is skipped.
    if (owner && owner->onMouseDown && owner->onMouseDown(e->position().toPoint().x(), e->position().toPoint().y()))
      return;
    QLabel::mousePressEvent(e);
    // When a handler exists but returns false, the default handling still runs and the event is
    // then accepted.
    if (owner && owner->onMouseDown) e->accept();  // a control's click never reaches the window
  }
};

class CanvasWidget : public QWidget {
 public:
  Canvas* owner = nullptr;
  using QWidget::QWidget;
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (owner && owner->onPaint) owner->onPaint(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (owner && owner->onMouseDown && owner->onMouseDown(e->position().toPoint().x(), e->position().toPoint().y()))
      return;
    QWidget::mousePressEvent(e);
    if (owner && owner->onMouseDown) e->accept();  // a control's click never reaches the window
  }
};
}  // namespace

Control::Control(Window* owner, QWidget* widget, int left, int top, int width, int height, int locks)
    : owner_(owner), widget_(widget), locks_(locks) {
  // A widget that already has a parent, such as a Label given one, stays where it is.
  if (!widget_->parentWidget()) widget_->setParent(owner->content());
  widget_->setGeometry(left, top, width, height);
  // The raw pointer stays in the widget until the Control is destroyed, and the destructor deletes
  // the widget.
  widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
  widget_->show();
  ++g_liveControls;
  owner->registerControl(this);
}

Control::~Control() {
  --g_liveControls;
  // Deleting a null QPointer's data does nothing.
  delete widget_.data();  // none left when it went with a parent control's widget
}

int Control::liveCount() { return g_liveControls; }

void Control::setBounds(int left, int top, int width, int height) {
  // Negative sizes are clamped to 0.
  widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void Control::setVisible(bool on) {
  // Kept apart from the widget's own visibility, which Qt also reports as false while the window
  // is hidden.
  visible_ = on;
  widget_->setVisible(on);
}

void Control::AddMenuHandler(const QString& itemName, std::function<bool()> handler) {
  menuHandlers_[itemName.toLower()] = std::move(handler);
}

// The return value says whether a handler exists; handled takes the handler's own result.
bool Control::runMenuHandler(const QString& itemName, bool& handled) {
  auto it = menuHandlers_.find(itemName.toLower());
  if (it == menuHandlers_.end()) return false;
  handled = it->second();
  return true;
}

// With LockLeft and LockRight a widening of 30 widens the widget by 30; with LockRight alone it
// moves 30 to the right; with neither it stays.
void Control::followWindowResize(int dw, int dh) {
  QRect g = widget_->geometry();
  if (locks_ & LockRight) {
    if (locks_ & LockLeft) g.setWidth(g.width() + dw);
    else g.moveLeft(g.left() + dw);
  }
  if (locks_ & LockBottom) {
    if (locks_ & LockTop) g.setHeight(g.height() + dh);
    else g.moveTop(g.top() + dh);
  }
  widget_->setGeometry(g);
}

// The walk stops at the top-level widget, so it never reaches a control of another window.
Control* controlOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property(kControlProperty);
    if (v.isValid()) return static_cast<Control*>(v.value<void*>());
    if (w->isWindow()) break;
  }
  return nullptr;
}

Label::Label(Window* owner, int left, int top, int width, int height, int locks, QWidget* parent)
    : Control(owner, [parent] { auto* l = new MouseLabel(parent); return l; }(), left, top, width, height, locks) {
  static_cast<MouseLabel*>(widget())->owner = this;
  label()->setTextInteractionFlags(Qt::NoTextInteraction);
  // Text reads back from fit_, not from the label.
  fit_ = new TextFit(label(), [l = label()](const QString& text) { l->setText(text); });
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget()); }
QString Label::Text() const { return fit_->text(); }
void Label::setText(const QString& text) { fit_->setText(text); }
void Label::setAlignment(Qt::Alignment a) { label()->setAlignment(a); }
void Label::setFont(const QString& family, int pointSize) {
  QFont f = label()->font();
  // An empty family or "System" keeps the label's family, and a size of 0 or less keeps its size.
  if (!family.isEmpty() && family != "System") f.setFamily(family);
  if (pointSize > 0) f.setPointSize(pointSize);
  label()->setFont(f);
}

PushButton::PushButton(Window* owner, const QString& caption, int left, int top, int width, int height, int locks)
    : Control(owner, new QPushButton(caption), left, top, width, height, locks) {
  fit_ = new TextFit(widget(), [b = static_cast<QPushButton*>(widget())](const QString& text) { b->setText(text); });
  fit_->setText(caption);
  // Clicks are passed on only while onAction is set.
  QObject::connect(static_cast<QPushButton*>(widget()), &QPushButton::clicked, [this] {
    if (onAction) onAction();
  });
}

void PushButton::setHelpTag(const QString& tip) { widget()->setToolTip(tip); }
void PushButton::setDefault(bool on) { static_cast<QPushButton*>(widget())->setDefault(on); }

Placard::Placard(Window* owner, int left, int top, int width, int height, int locks)
    : Control(owner, new QFrame, left, top, width, height, locks) {
  auto* f = static_cast<QFrame*>(widget());
  f->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  f->setAutoFillBackground(true);
}

Canvas::Canvas(Window* owner, int left, int top, int width, int height, int locks)
    : Control(owner, new CanvasWidget, left, top, width, height, locks) {
  static_cast<CanvasWidget*>(widget())->owner = this;
  // A canvas never takes the keyboard focus, whether by click or by tab.
  widget()->setFocusPolicy(Qt::NoFocus);
}

}  // namespace tl
