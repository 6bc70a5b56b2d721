/*
 * Holds the process-wide overrides: an installed keyboard and layout, not owned, used instead of
 * the X11 keyboard singleton while set, and the focus test that the window layer installs.
 */
#include "platform/keyboard/KeyState.h"

#include "platform/keyboard/X11Keyboard.h"

namespace tl {

namespace {
KeyState* installedState = nullptr;
KeyLayout* installedLayout = nullptr;
bool (*focusTest)() = nullptr;
}  // namespace

KeyState& KeyState::live() { return installedState ? *installedState : X11Keyboard::instance(); }

void KeyState::setLive(KeyState* state) { installedState = state; }

void KeyState::setProgramFocusTest(bool (*test)()) { focusTest = test; }

// Without an installed test, the program never counts as focused, and no tap waits a reading.
bool KeyState::programFocused() { return focusTest && focusTest(); }

KeyLayout& KeyLayout::live() { return installedLayout ? *installedLayout : X11Keyboard::instance(); }

void KeyLayout::setLive(KeyLayout* layout) { installedLayout = layout; }

bool optionKeyIsDown() { return KeyState::live().optionDownNow(); }

}  // namespace tl
