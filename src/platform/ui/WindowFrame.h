// The window manager's frame around the program's windows, and where a new window goes by default.
#pragma once
#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

namespace tl {

// The frame around this top-level widget (left and right borders, title bar, bottom border) as the
// window manager reports it. A window that is not on the screen (not yet shown, or hidden) has no
// frame of its own; it gets the frame last seen around any window of the program (none at first).
QMargins frameMargins(const QWidget* top);

// The frame around this very window; none while the window manager has not framed it.
QMargins ownFrameMargins(const QWidget* top);

// The top-left corner of a frame of that size centred on the screen that holds the pointer
// (the main screen when none does), kept wholly on that screen's free area where it fits.
QPoint centredFramePosition(QSize frameSize);

}  // namespace tl
