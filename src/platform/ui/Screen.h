// The main screen's size in pixels.
#pragma once
#include <QSize>

namespace tl {

// The primary screen's width and height; 1024 x 768 when there is no screen (or no application).
QSize mainScreenSize();

}  // namespace tl
