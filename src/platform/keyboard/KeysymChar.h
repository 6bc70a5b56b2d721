// The character an X11 keysym types.
#pragma once

namespace tl {

// Unicode code point of the character the keysym types, 0 when it types none. Dead keys give
// their accent as a character of its own ("^" for dead_circumflex).
int keysymChar(unsigned long keysym);

}  // namespace tl
