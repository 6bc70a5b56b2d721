// The global twins of the text commands: the mirror's text transformed onto the system clipboard.
#include <QPointer>

#include "capture/Console.h"
#include "capture/editclass.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardService.h"
#include "text/TextCommands.h"

namespace {

// Linear search of the command table by globalName, compared case-sensitively with qstrcmp. A name
// that is not in the table yields the first command instead of failing.
const TextCommand& commandNamed(const char* globalName) {
  for (const TextCommand& c : TextCommands::commands)
    if (qstrcmp(c.globalName, globalName) == 0) return c;
  return TextCommands::commands[0];
}

}  // namespace

// The write is deferred, so command is captured by reference and must outlive it. self is a
// QPointer, so if the console is destroyed meanwhile the callback returns without writing.
void Console::runGlobalTextCommand(const TextCommand& command) {
  // A copy on its way is captured first: the command then acts on the mirror's text as it is then.
  tl::ClipboardService::instance().writeWhenQuiet([self = QPointer<Console>(this), &command] {
    if (!self) return;
    tl::Clipboard c;
    // A command with applyUtf8 works on the mirror's UTF-8 bytes and puts them as raw TEXT.
    // Otherwise applyGlobal transforms the QString and SetText writes it.
    if (command.applyUtf8)
      c.AddRawData(command.applyUtf8(self->textfield_->TextUtf8()), QStringLiteral("TEXT"));
    else
      c.SetText(command.applyGlobal(self->textfield_->Text()));
    // Whether style data goes along depends on the command and on TypeText, the flavour list of
    // the last captured clipboard.
    if (TextCommands::attachesStyle(command, self->TypeText))
      c.AddRawData(self->textfield_->StyleData(), QStringLiteral("styl"));
    c.Close();
    // This runs after Close, so the pass reads the handle of this write; a handle unlike
    // lastHandle is captured as a new clipboard window.
    if (command.globalRunsCapturePass) self->main();
  });
}

void Console::TRemoveExcessWhiteSpace() { runGlobalTextCommand(commandNamed("TRemoveExcessWhiteSpace")); }
void Console::TAddLineBreaks() { runGlobalTextCommand(commandNamed("TAddLineBreaks")); }
void Console::TAllLowercase() { runGlobalTextCommand(commandNamed("TAllLowercase")); }
void Console::TAllUpperCase() { runGlobalTextCommand(commandNamed("TAllUpperCase")); }
void Console::TAsciiOnly() { runGlobalTextCommand(commandNamed("TAsciiOnly")); }
void Console::TCapitalizeSentence() { runGlobalTextCommand(commandNamed("TCapitalizeSentence")); }
void Console::TCapitalizeWord() { runGlobalTextCommand(commandNamed("TCapitalizeWord")); }
void Console::TEscapeUnixMetaCharacters() { runGlobalTextCommand(commandNamed("TEscapeUnixMetaCharacters")); }
void Console::TRemoveAllWhiteSpace() { runGlobalTextCommand(commandNamed("TRemoveAllWhiteSpace")); }
void Console::TRemoveLineBreaks() { runGlobalTextCommand(commandNamed("TRemoveLineBreaks")); }
void Console::TUrlEncode() { runGlobalTextCommand(commandNamed("TUrlEncode")); }
void Console::TUrlEncodeAll() { runGlobalTextCommand(commandNamed("TUrlEncodeAll")); }
void Console::TTextOnly() { runGlobalTextCommand(commandNamed("TTextOnly")); }
void Console::TRemoveInternationalCharacters() {
  runGlobalTextCommand(commandNamed("TRemoveInternationalCharacters"));
}
