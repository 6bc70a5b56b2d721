// The key a key press gives without Shift on the current keyboard layout (Ctrl+Shift+\ gives '\').
#pragma once
class QKeyEvent;
namespace tl {
int unshiftedKey(const QKeyEvent* event);  // a Qt key code, 0 when unknown
}
