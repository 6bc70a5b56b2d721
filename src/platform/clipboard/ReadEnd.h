// How a read of another program's clipboard ended (internal to the clipboard layer).
#pragma once

namespace tl::x11 {

// With the offer (possibly empty), with no answer to any request, at an offer that a password
// manager marked secret (nothing of it read), or with no read at all: the clipboard has no owner
// any more (cleared, or its owner went away).
enum class ReadEnd { Read, Unanswered, Secret, Cleared };

}  // namespace tl::x11
