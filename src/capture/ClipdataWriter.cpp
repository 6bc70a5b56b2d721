/*
 * Copies each flavour's name and bytes into one list, writes it to the clipboard in a single call,
 * closes the clipboard, then returns the clipboard's current handle.
 */
#include "capture/ClipdataWriter.h"

#include <vector>

#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardMBS.h"

uint32_t writeClipdata(std::span<const clipdata> flavours) {
  std::vector<tl::ClipFlavour> list;
  list.reserve(flavours.size());
  for (const clipdata& f : flavours) list.push_back({f.name, f.data});
  tl::Clipboard c;
  c.AddRawData(std::move(list));
  c.Close();
  return tl::ClipboardMBS().Handle();
}
