// Puts a list of captured flavours back on the system clipboard.
#pragma once
#include <span>

#include "capture/clipdata.h"

#include <cstdint>

// In one write, in their order: one write per flavour would rewrite the clipboard each time.
// Returns the clipboard's change token after the write.
uint32_t writeClipdata(std::span<const clipdata> flavours);
