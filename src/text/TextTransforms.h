// Every transformation of the fourteen text commands: pure functions from text to text.
#pragma once
#include <QString>

#include "text/AsciiPrintables.h"
#include "text/Capitalization.h"
#include "text/InternationalCharacters.h"
#include "text/LibraryModule.h"
#include "text/WhiteSpace.h"

namespace TextTransform {

// Text Only: the text unchanged (the command drops the other flavours, not characters).
inline QString textOnly(const QString& text) { return text; }

inline QString urlEncode(const QString& text) { return LibraryModule::URLEncode(text); }
inline QString urlEncodeAll(const QString& text) { return LibraryModule::URLEncodeAll(text); }
inline QString escapeUnixMetaCharacters(const QString& text) { return LibraryModule::EscapeUnixMetaCharacter(text); }

}  // namespace TextTransform
