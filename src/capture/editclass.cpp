#include "capture/editclass.h"

#include "capture/Console.h"

editclass::editclass(tl::Window* owner, int left, int top, int width, int height, int locks)
    : tl::TextArea(owner, left, top, width, height, locks) {
  AddMenuHandler("EditCopy", [this] { return EditCopy_Action(); });
}

bool editclass::EditCopy_Action() {
  Console::instance()->main();
  // Not handled: the platform's own copy of the selection follows.
  return false;
}
