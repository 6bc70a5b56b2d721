// Find, Find Again and Get Info of the clipboard window: the search over the find index and the
// info text, as functions of their data.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "app/FindIndex.h"
#include "capture/clipdata.h"

namespace ClipWindowFind {

// The first position from start to the last entry whose entry contains needle (letter case
// ignored); -1 when there is none, also when the index's upper bound is 0 or less. Never wraps.
int search(const FindIndexList& index, int start, const QString& needle);

// Find's search, once the dialog has closed: from position 1; a hit becomes the counter, no hit
// leaves it unchanged. Returns the hit or -1.
int find(const FindIndexList& index, int32_t& counter, const QString& needle);

// Find Again: the counter advances by one (back to 1 past the last entry) and the search runs from
// there; a hit becomes the counter, no hit sets it to 1. Returns the hit or -1.
int findAgain(const FindIndexList& index, int32_t& counter, const QString& needle);

// The info text of a window: "Info for " and the title, the flavours at positions 1 to the last
// with their byte counts, and the total; lines end with carriage returns, the last line has none.
QString infoText(const QString& title, const std::vector<clipdata>& flavours);

// Shows every window of the front-to-back list whose title equals the entry's title part
// (letter case ignored).
void showWindowsOf(const FindEntry& entry);

}  // namespace ClipWindowFind
