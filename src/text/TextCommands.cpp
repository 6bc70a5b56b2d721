/*
 * Holds the fixed command table and answers lookups on it. A menu item name or a global key text
 * leads to a row, and the enable and style rules read that row together with the clipboard's
 * labels. The key table refers to rows by position through the Row enum, so the command array, the
 * enum and the key table must keep one order.
 */
#include "text/TextCommands.h"

#include "platform/strings/Strings.h"
#include "text/TextTransforms.h"

namespace TextCommands {

using namespace TextTransform;

// Each row gives, in order: item name, caption, shortcut, AutoEnable, global name, key texts, menu
// and global transformation, keepsStyle and the capture-pass flag. Only the Remove International
// Characters row sets applyUtf8; the rest leave it nullptr. Text Only is the one row with
// keepsStyle false, so attachesStyle never holds for it.
const std::array<TextCommand, 14> commands = {{
    {"TextTextOnly", "Text Only", "Cmd+Shift+T", false, "TTextOnly", {"cmd sht t", nullptr},
     textOnly, textOnly, false, false},
    {"TextAsciiOnly", "Ascii Printables Only", "Cmd+Shift+A", false, "TAsciiOnly", {"cmd sht a", nullptr},
     asciiPrintablesOnly, asciiPrintablesOnlyCaseBlind, true, false},
    {"TextRemoveInternationalCharacters", "Remove International Characters", "Cmd+Shift+I", true,
     "TRemoveInternationalCharacters", {"cmd sht i", nullptr}, removeInternationalCharacters,
     removeInternationalCharacters, true, false, removeInternationalCharacters},
    {"TextRemoveExcessWhiteSpace", "Remove Excess White Space", "Cmd+Shift+Space", true,
     "TRemoveExcessWhiteSpace", {"cmd sht <space>", nullptr}, removeExcessWhiteSpace, removeExcessWhiteSpace,
     true, false},
    {"TextRemoveAllWhiteSpace", "Remove All White Space", "Cmd+Option-Space", true, "TRemoveAllWhiteSpace",
     {"cmd opt <space>", nullptr}, removeAllWhiteSpace, removeAllWhiteSpace, true, false},
    {"TextRemoveLineBreaks", "Remove Line Breaks", "Cmd+-", true, "TRemoveLineBreaks", {"cmd -", "cmd num -"},
     removeLineBreaks, removeLineBreaks, true, false},
    {"TextAddLineBreaks", "Add Line Breaks", "Cmd++", true, "TAddLineBreaks", {"cmd sht =", "cmd num +"},
     addLineBreaks, addLineBreaks, true, false},
    {"TextAlluppercase", "All Uppercase", "Cmd+Shift-U", false, "TAllUpperCase", {"cmd sht u", nullptr},
     allUppercase, allUppercase, true, false},
    {"TextAlllowercase", "All Lowercase", "Cmd+Shift-L", false, "TAllLowercase", {"cmd sht l", nullptr},
     allLowercase, allLowercase, true, false},
    {"TextCapitalizeWords", "Capitalize Words", "Cmd+Shift-W", false, "TCapitalizeWord", {"cmd sht w", nullptr},
     capitalizeWords, capitalizeWords, true, false},
    {"TextCapitalizeSentences", "Capitalize Sentences", "Cmd+Shift-S", false, "TCapitalizeSentence",
     {"cmd sht s", nullptr}, capitalizeSentences, capitalizeSentences, true, true},
    {"TextURLEncode", "URL Encode", "Cmd+U", false, "TUrlEncode", {"cmd u", nullptr}, urlEncode, urlEncode, true,
     false},
    {"TextURLEncodeAll", "URL Encode All", "Cmd+Option+U", false, "TUrlEncodeAll", {"cmd opt u", nullptr},
     urlEncodeAll, urlEncodeAll, true, false},
    {"TextEscapeUnixMetaCharacters", "Escape Unix Meta Characters", "Cmd+Shift+\\", false,
     "TEscapeUnixMetaCharacters", {"cmd \\", nullptr}, escapeUnixMetaCharacters, escapeUnixMetaCharacters, true,
     false},
}};

namespace {
// Positions in commands: kTextOnly is 0 and kEscapeUnix is 13, matching the fourteen rows.
enum Row {
  kTextOnly, kAsciiOnly, kRemoveInternational, kRemoveExcess, kRemoveAll, kRemoveLineBreaks,
  kAddLineBreaks, kUppercase, kLowercase, kCapitalizeWords, kCapitalizeSentences, kUrlEncode,
  kUrlEncodeAll, kEscapeUnix,
};
}  // namespace

// Two key texts each reach Add Line Breaks and Remove Line Breaks, which is why sixteen entries
// serve fourteen commands.
const std::array<GlobalKeyEntry, 16> globalCommandTable = {{
    {"cmd sht <space>", kRemoveExcess},
    {"cmd sht =", kAddLineBreaks},
    {"cmd num +", kAddLineBreaks},
    {"cmd sht u", kUppercase},
    {"cmd sht l", kLowercase},
    {"cmd sht a", kAsciiOnly},
    {"cmd sht s", kCapitalizeSentences},
    {"cmd sht w", kCapitalizeWords},
    {"cmd \\", kEscapeUnix},
    {"cmd opt <space>", kRemoveAll},
    {"cmd -", kRemoveLineBreaks},
    {"cmd num -", kRemoveLineBreaks},
    {"cmd u", kUrlEncode},
    {"cmd opt u", kUrlEncodeAll},
    {"cmd sht t", kTextOnly},
    {"cmd sht i", kRemoveInternational},
}};

// Linear search with letter case ignored. The first matching row wins, and an unknown name gives
// nullptr.
const TextCommand* byItemName(const QString& itemName) {
  for (const TextCommand& command : commands) {
    if (tl::equalsNoCase(itemName, QLatin1String(command.itemName))) return &command;
  }
  return nullptr;
}

const TextCommand* forKeyText(const QString& keyText) {
  for (const GlobalKeyEntry& entry : globalCommandTable) {
    // The entry's index is used as it stands, so every entry must hold a value from 0 to 13.
    if (tl::equalsNoCase(keyText, QLatin1String(entry.keyText))) return &commands[entry.command];
  }
  return nullptr;
}

bool globalDispatchActive(int globalTextFlag, const QString& mirrorText) {
  // Only the flag value 1 turns dispatch on. Any other value, or an empty mirror, leaves it off.
  return globalTextFlag == 1 && !mirrorText.isEmpty();
}

bool editTextEnabled(const QString& sourceText) { return !sourceText.isEmpty(); }

bool itemEnabled(const TextCommand& command, const QString& sourceText, const QString& typeLabel) {
  return itemEnabledFor(command, editTextEnabled(sourceText), typeLabel);
}

bool itemEnabledFor(const TextCommand& command, bool hasText, const QString& typeLabel) {
  if (!hasText) return false;
  // Text Only is recognised by address, so the caller must pass a reference into commands, not a
  // copy. The label comparison ignores case but needs the two trailing spaces.
  if (&command == &commands[kTextOnly]) return !tl::equalsNoCase(typeLabel, QStringLiteral("TEXT  "));
  return true;
}

bool flavourListHasStyle(const QString& flavourList) {
  return tl::containsNoCase(flavourList, QStringLiteral("styl")) ||
         tl::equalsNoCase(flavourList, QStringLiteral("Styled Text"));
}

bool attachesStyle(const TextCommand& command, const QString& flavourList) {
  // Both parts are needed: the row must keep style, and the flavour list must ask for it.
  return command.keepsStyle && flavourListHasStyle(flavourList);
}

}  // namespace TextCommands
