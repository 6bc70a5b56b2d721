// How a read of another program's clipboard ended (internal to the clipboard layer).
#pragma once

namespace tl::x11 {

// With the offer (possibly empty), with no answer to any request, or at an offer that a password
// manager marked secret (nothing of it read).
enum class ReadEnd { Read, Unanswered, Secret };

}  // namespace tl::x11
