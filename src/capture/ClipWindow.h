// A clipboard window: one captured clipboard, shown, restored on activation, saved and inspected.
#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "capture/clipdata.h"
#include "platform/files/FolderItem.h"
#include "platform/picture/Picture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MoreControls.h"
#include "platform/ui/Window.h"

class editclass;
struct TextCommand;

class ClipWindow : public tl::Window {
  Q_OBJECT
 public:
  ClipWindow();

  // Flavours at positions 1..n in capture order; position 0 is an empty placeholder.
  std::vector<clipdata> localclipdata;
  int localclipdataUbound() const { return static_cast<int>(localclipdata.size()) - 1; }

  tl::Label* typetext() const { return typetext_; }
  editclass* textfield() const { return textfield_; }

  void Event_Open() override;
  void Event_Activate() override;
  bool Event_CancelClose(bool appQuitting) override { return false; }
  void Event_Close() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Resized() override;

  void Event_EnableMenuItems() override;
  void AddMenuHandlers();

  bool FileSave_Action();
  bool EditSelectAll_Action();
  bool TextTextOnly_Action();
  bool TextAsciiOnly_Action();
  bool TextRemoveInternationalCharacters_Action();
  bool TextRemoveExcessWhiteSpace_Action();
  bool TextRemoveAllWhiteSpace_Action();
  bool TextRemoveLineBreaks_Action();
  bool TextAddLineBreaks_Action();
  bool TextAlluppercase_Action();
  bool TextAlllowercase_Action();
  bool TextCapitalizeWords_Action();
  bool TextCapitalizeSentences_Action();
  bool TextURLEncode_Action();
  bool TextURLEncodeAll_Action();
  bool TextEscapeUnixMetaCharacters_Action();

  void getclipdata();
  void restoreclipdata();
  bool CheckforBogusClipboard();
  void pictcanvas_Paint(QPainter& g);
  void saveclipboard();
  // The quit's scraps save for every clipboard window still open, touching nothing of the display
  // (the display is gone): sets the quit flag and saves when "Save clipboards on quit" is on.
  static void saveOpenWindowsAsScraps();
  QSize shownPictureSize() const { return scratchpicture.isNull() ? QSize() : QSize(scratchpicture.Width(), scratchpicture.Height()); }
  // Saves to the window's document file, asking for one first. A failed write says why in a
  // message box and forgets the file; false then, and when the dialog was cancelled.
  bool SaveDocument();
  bool SaveAsTamberlockeFile_Action();

  // Clipping and shortcut exports, their enabling kind and Play Sound.
  bool SaveAsTextClipping_Action();
  bool SaveAsPictureClipping_Action();
  bool SaveAsSoundClipping_Action();
  bool SaveAsInternetShortcut_Action();
  void playbutton_Action();
  QString clippingtype() const;
  bool urltest() const;

  // Find, Find Again, Get Info and Copy to Scratch Pad.
  bool ClipboardsFind_Action();
  bool ClipboardsFindAgain_Action();
  bool FileGetInfo_Action();
  bool EditCopytoScratchPad_Action();
  void getinfo();

  // Window arrangement (Clipboards menu).
  bool WindowTileClipboards_Action();
  bool WindowStackClipboards_Action();
  bool WindowCycleWindows_Action();
  bool WindowHideCmd_Action();

  // Clicks on the controls (true: the click is taken over), the picture drag and the contextual menu.
  bool typetext_MouseDown(int x, int y);
  bool textfield_MouseDown(int x, int y);
  bool pictcanvas_MouseDown(int x, int y);
  void ContextualMenu1_Open();
  void ContextualMenu1_Action(const QString& item);
  void showContextualMenu();

 protected:
  tl::FolderItem theDocumentFolderItem;
  tl::Picture scratchpicture;
  tl::Picture origpic;  // full size, or the screen's size when larger

 private:
  bool runTextCommand(const TextCommand& command);
  void applyPictureFit();
  void attachPointerHandlers();
  static bool isContextualClick();  // the current mouse-down asks for the contextual menu
  tl::ContextualMenu ContextualMenu1;
  tl::Placard* placard1_ = nullptr;
  tl::Label* typetext_ = nullptr;
  editclass* textfield_ = nullptr;
  tl::Canvas* pictcanvas_ = nullptr;
  tl::Label* staticText1_ = nullptr;
  tl::PushButton* playbutton_ = nullptr;
  bool savedAsScrap_ = false;  // a window is saved into the scraps folder once
};
