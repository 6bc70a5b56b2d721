/*
 * Fits one widget's text to its room, keeping the whole text in view or in the tooltip. An event
 * filter reruns refit on show, resize, font change and style change, and setText reruns it too.
 * refit measures the width the text needs, widens the widget into free room on its row, and if
 * that is not enough shows the longest beginning that fits with "..." and puts the whole text in
 * the tooltip. Text reaches the widget only through the show_ callback, so every measurement shows
 * a candidate text first and then reads widthForText. busy_ stops any Resize that comes back
 * during a fit from starting another.
 */
#include "platform/ui/TextFit.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>

namespace tl {

namespace {

constexpr int kGap = 4;  // kept free between a grown control and its neighbour or the window's edge

// The rows overlap by at least one pixel; QRect's bottom is inclusive, so a rect ending at y 19
// and one starting at y 20 are on different rows.
bool sameRow(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// Only a QLabel's alignment counts; any other widget is treated as left-aligned and grows to the
// right.
Qt::Alignment horizontalAlignment(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->alignment() & Qt::AlignHorizontal_Mask;
  return Qt::AlignLeft;
}

}  // namespace

int widthForText(const QWidget* widget) {
  const auto* button = qobject_cast<const QPushButton*>(widget);
  if (!button) return widget->sizeHint().width();
  QStyleOptionButton option;
  option.initFrom(button);
  const QStyle* style = button->style();
  // TextShowMnemonic leaves the '&' mnemonic marker out of the measured width.
  int width = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
  width += style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
  if (button->autoDefault()) width += 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, button);
  return width;
}

TextFit::TextFit(QWidget* widget, std::function<void(const QString&)> show)
    : QObject(widget), widget_(widget), show_(std::move(show)) {
  widget_->installEventFilter(this);
}

void TextFit::setText(const QString& text) {
  // An empty text always goes through, so setting "" refits and resets the tooltip even when the
  // text is already empty.
  if (text == text_ && !text.isEmpty()) return;
  text_ = text;
  show_(text_);
  refit();
}

void TextFit::refit() {
  // The fit waits until the window is on the screen, when its neighbours and fonts are final.
  if (busy_ || !widget_->isVisible()) return;
  busy_ = true;
  show_(QString());  // drops the widget's remembered size hint
  show_(text_);
  const int needed = widthForText(widget_);
  // Width is measured again after growing, because growInto may find less room than needed, or
  // none when there is no parent.
  if (needed > widget_->width()) growInto(needed);
  const bool shortened = widthForText(widget_) > widget_->width();
  if (shortened) showShortened();
  setTip(shortened);
  busy_ = false;
}

bool TextFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Resize:
      case QEvent::FontChange:
      case QEvent::StyleChange:
        refit();
        break;
      default:
        break;
    }
  }
  return false;
}

// Widens the control towards its text's side, within the free room of its row.
void TextFit::growInto(int needed) {
  const QWidget* parent = widget_->parentWidget();
  if (!parent) return;
  const QRect r = widget_->geometry();
  // Both limits start kGap inside the parent but never cut into the widget's own span; rightLimit
  // is exclusive. For example, a parent 300 wide gives 296, but a widget whose right is 298 keeps
  // 299.
  int leftLimit = std::min(kGap, r.left());
  int rightLimit = std::max(parent->width() - kGap, r.right() + 1);  // first column not to take
  for (const QObject* child : parent->children()) {
    const auto* other = qobject_cast<const QWidget*>(child);
    if (!other || other == widget_ || other->isWindow()) continue;
    const QRect g = other->geometry();
    if (!sameRow(g, r)) continue;
    // A neighbour to the right pulls rightLimit to kGap before it and one to the left pushes
    // leftLimit to kGap past it; widgets overlapping horizontally are ignored.
    if (g.left() > r.right()) rightLimit = std::min(rightLimit, std::max(g.left() - kGap, r.right() + 1));
    else if (g.right() < r.left()) leftLimit = std::max(leftLimit, std::min(g.right() + 1 + kGap, r.left()));
  }
  const int roomLeft = r.left() - leftLimit, roomRight = rightLimit - 1 - r.right();
  const int extra = needed - r.width();
  int takeLeft = 0, takeRight = 0;
  switch (horizontalAlignment(widget_)) {
    case Qt::AlignRight:
      takeLeft = std::min(extra, roomLeft);
      break;
    case Qt::AlignHCenter:
      // Centred: half the extra goes left, the right takes the rest up to its room, and the left
      // then takes back what the right could not. For extra 30, roomLeft 40 and roomRight 5 this
      // gives left 15, right 5, then left 25.
      takeLeft = std::min(extra / 2, roomLeft);
      takeRight = std::min(extra - takeLeft, roomRight);
      takeLeft = std::min(extra - takeRight, roomLeft);
      break;
    default:
      takeRight = std::min(extra, roomRight);
      break;
  }
  if (takeLeft > 0 || takeRight > 0) widget_->setGeometry(r.adjusted(-takeLeft, 0, takeRight, 0));
}

// The longest beginning of the text that fits with "..." after it.
void TextFit::showShortened() {
  const auto beginning = [this](int n) {
    QString s = text_.left(n);
    // A trailing high surrogate is dropped so that a cut never splits a surrogate pair.
    if (!s.isEmpty() && s.back().isHighSurrogate()) s.chop(1);
    return s + QStringLiteral("...");
  };
  int lo = 0, hi = static_cast<int>(text_.size());
  // A binary search for the largest n whose beginning fits; mid rounds up, so lo = mid always
  // moves. When nothing fits, lo stays 0 and only "..." shows.
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    show_(beginning(mid));
    if (widthForText(widget_) <= widget_->width()) lo = mid;
    else hi = mid - 1;
  }
  // The last probe may have been one that failed, so the winner is shown again.
  show_(beginning(lo));
}

// A shortened text shows whole in the tooltip, before the control's help tag if it has one.
void TextFit::setTip(bool shortened) {
  const QString current = widget_->toolTip();
  // A tooltip still equal to the one set here means the remembered help tag stands; any other
  // tooltip was set elsewhere and becomes the help tag. For example, help tag "Saves" with a
  // shortened "Long caption" gives "Long caption\n\nSaves".
  const QString helpTag = current == ownTip_ ? helpTag_ : current;
  helpTag_ = helpTag;
  QString tip = helpTag;
  if (shortened) tip = helpTag.isEmpty() ? text_ : text_ + QStringLiteral("\n\n") + helpTag;
  ownTip_ = tip;
  if (current != tip) widget_->setToolTip(tip);
}

}  // namespace tl
