// The table of the fourteen text commands: the items of the Edit menu's "Text" submenu, the key
// texts of their global twins, their transformations, and the rules that enable the items,
// dispatch the key texts and carry the style data over.
#pragma once
#include <QByteArray>
#include <QString>
#include <array>

using TextTransformFunction = QString (*)(const QString&);
using ByteTransformFunction = QByteArray (*)(const QByteArray&);

struct TextCommand {
  const char* itemName;                 // menu item name, "TextTextOnly"; the menu twin is <itemName>_Action
  const char* caption;                  // "Text Only"
  const char* shortcut;                 // shortcut string as the menu shows it, "Cmd+Shift+T"
  bool autoEnable;                      // the item's AutoEnable
  const char* globalName;               // the Console method of the global twin, "TTextOnly"
  std::array<const char*, 2> keyTexts;  // one or two key texts; the second may be nullptr
  TextTransformFunction apply;          // the menu twin's transformation
  TextTransformFunction applyGlobal;    // the global twin's (differs for Ascii Printables Only)
  bool keepsStyle;                      // re-attaches the source's style data when the flavour list asks
  bool globalRunsCapturePass;           // the global twin runs Console.main itself (Capitalize Sentences)
  // Both twins' transformation on the source's UTF-8 bytes, where the command has one: bytes it does
  // not replace stay exactly as they were, also when they are not valid UTF-8.
  ByteTransformFunction applyUtf8 = nullptr;
};

struct GlobalKeyEntry {
  const char* keyText;
  int command;  // index into TextCommands::commands
};

namespace TextCommands {

// In submenu order; a separator item follows the first (Text Only).
extern const std::array<TextCommand, 14> commands;
constexpr int kSeparatorAfter = 0;

// The sixteen key texts the monitor compares, in order, and the command each runs.
extern const std::array<GlobalKeyEntry, 16> globalCommandTable;

// The command of a menu item name (letter case ignored), or nullptr.
const TextCommand* byItemName(const QString& itemName);

// The command of the first global table entry equal to keyText (letter case ignored), or nullptr.
const TextCommand* forKeyText(const QString& keyText);

// The monitor compares key texts only when the global commands are on and the mirror has text.
bool globalDispatchActive(int globalTextFlag, const QString& mirrorText);

// EditText, and every Text item but Text Only: the source text is not empty.
bool editTextEnabled(const QString& sourceText);
// Whether the item is enabled for a clipboard window's text and type label. Text Only also
// needs a label other than "TEXT  " (a plain-text clipboard).
bool itemEnabled(const TextCommand& command, const QString& sourceText, const QString& typeLabel);
// The same, for a caller that knows only whether its text is empty (a large text is not decoded).
bool itemEnabledFor(const TextCommand& command, bool hasText, const QString& typeLabel);

// Whether a flavour list (a type label or the monitor's flavour list) asks for the style
// carry-over: it contains "styl" or equals "Styled Text", letter case ignored.
bool flavourListHasStyle(const QString& flavourList);
// Whether the command's result gets the source's style data under "styl".
bool attachesStyle(const TextCommand& command, const QString& flavourList);

}  // namespace TextCommands
