// Puts a list of captured flavours back on the system clipboard.
#pragma once
#include <span>

#include "capture/clipdata.h"

// In one write, in their order: one write per flavour would rewrite the clipboard each time.
void writeClipdata(std::span<const clipdata> flavours);
