// The invisible monitor window: its timer polls the keyboard and runs the capture pass.
#pragma once
#include <QString>
#include <memory>

#include "platform/ui/Timer.h"
#include "platform/ui/Window.h"

class editclass;
class keypress;
struct TextCommand;

class Console : public tl::Window {
  Q_OBJECT
 public:
  static Console* instance();  // created on first use
  static bool exists();

  bool processflag = false;
  std::shared_ptr<keypress> inkey;
  QString TypeText;

  tl::Timer* Timer1() { return &timer1_; }
  editclass* textfield() { return textfield_; }

  void Timer1_Action();
  void Event_Close() override;
  void Event_Open() override;
  void Event_Activate() override {}
  void main();
  // A capture pass when the clipboard changed since the last one (a clipboard not yet captured).
  void mainIfChanged();
  void GetTextClipboard();
  // While set, the clipboard limit passes over this window and closes the one before it instead:
  // the user's own clipboard outlives the older ones that come back with it. Null: none.
  static void spareFromLimit(tl::Window* window);

  // Global text commands: the mirror's text transformed onto the system clipboard.
  void TRemoveExcessWhiteSpace();
  void TAddLineBreaks();
  void TAllLowercase();
  void TAllUpperCase();
  void TAsciiOnly();
  void TCapitalizeSentence();
  void TCapitalizeWord();
  void TEscapeUnixMetaCharacters();
  void TRemoveAllWhiteSpace();
  void TRemoveLineBreaks();
  void TUrlEncode();
  void TUrlEncodeAll();
  void TTextOnly();
  void TRemoveInternationalCharacters();

 private:
  Console();
  void runGlobalTextCommand(const TextCommand& command);
  ~Console() override;
  void hideProgram();
  tl::Timer timer1_;
  editclass* textfield_ = nullptr;
};
