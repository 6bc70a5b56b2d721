/*
 * Forwards key-code queries to a KeyLayout, the live one or one supplied, which is held by
 * reference and so must outlive this object.
 */
#include "platform/keyboard/KeyCodesMBS.h"

namespace tl {

KeyCodesMBS::KeyCodesMBS() : layout_(KeyLayout::live()) {}

KeyCodesMBS::KeyCodesMBS(KeyLayout& layout) : layout_(layout) {}

void KeyCodesMBS::Update() { layout_.update(); }

int KeyCodesMBS::KeyCodeToAscii(int macCode) { return layout_.charCode(macCode); }

}  // namespace tl
