#include "capture/keypress.h"

#include "platform/keyboard/KeyCodesMBS.h"
#include "platform/keyboard/KeyState.h"

namespace {

QString characterText(int32_t code) {
  const char32_t c = static_cast<char32_t>(code);
  return QString::fromUcs4(&c, 1);
}

}  // namespace

keypress::keypress() : state_(&tl::KeyState::live()), layout_(&tl::KeyLayout::live()) {}

keypress::keypress(tl::KeyState& state, tl::KeyLayout& layout) : state_(&state), layout_(&layout) {}

void keypress::init() {
  tl::KeyCodesMBS codes(*layout_);
  codes.Update();
}

void keypress::poll() {
  init();
  reset();
  state_->sample();
  for (int32_t code = 0; code <= 54; ++code) {
    if (state_->isKeyDown(code)) {
      populate(code);
      return;
    }
  }
  for (int32_t code = 60; code <= 127; ++code) {
    if (state_->isKeyDown(code)) {
      NumPad = setnumpad(code);
      populate(code);
      return;
    }
  }
  populate(-1);
}

void keypress::populate(int32_t code) {
  tl::KeyCodesMBS codes(*layout_);
  VirtualKeyCode = code;
  AsciiKeyCode = codes.KeyCodeToAscii(code);
  if (code != -1) KeyPress = characterText(AsciiKeyCode);

  if (state_->commandDown()) {
    CharKeyCode += QStringLiteral("cmd ");
    CommandKey = true;
  }
  if (state_->shiftDown()) {
    CharKeyCode += QStringLiteral("sht ");
    ShiftKey = true;
  }
  if (state_->isKeyDown(57)) {
    CharKeyCode += QStringLiteral("clk ");
    CapsLock = true;
  }
  if (state_->optionDown()) {
    CharKeyCode += QStringLiteral("opt ");
    OptionKey = true;
  }
  if (state_->controlDown()) {
    CharKeyCode += QStringLiteral("ctr ");
    ControlKey = true;
  }
  if (NumPad) CharKeyCode += QStringLiteral("num ");

  switch (AsciiKeyCode) {
    case 13: CharKeyCode += QStringLiteral("<return>"); break;
    case 9: CharKeyCode += QStringLiteral("<tab>"); break;
    case 8: CharKeyCode += QStringLiteral("<delete>"); break;
    case 27: CharKeyCode += QStringLiteral("<escape>"); break;
    case 32: CharKeyCode += QStringLiteral("<space>"); break;
    case 3: CharKeyCode += QStringLiteral("<enter>"); break;
    default:
      if (code != -1) CharKeyCode += KeyPress;
  }
}

void keypress::reset() {
  VirtualKeyCode = 0;
  AsciiKeyCode = 0;
  CharKeyCode.clear();
  KeyPress.clear();
  CommandKey = false;
  OptionKey = false;
  ShiftKey = false;
  ControlKey = false;
  NumPad = false;
}

bool keypress::setnumpad(int32_t code) {
  if (code == 44 || code == 58 || code == 59 || code == 60) return false;
  return code == 27 || code == 3 || code >= 42;
}
