// The application object: application-wide events, state and commands.
#pragma once
#include <QString>
#include <cstdint>

#include "app/FindIndex.h"
#include "platform/ui/Application.h"

class PreferencesItem;
namespace tl { class Window; class Picture; class FolderItem; }

class App : public tl::Application {
  Q_OBJECT
 public:
  App();
  static App* instance();

  QString FindString;
  int32_t FindCounter = 0;
  FindIndexList FindIndex;  // starts with two empty entries
  PreferencesItem* pref = nullptr;
  int32_t mWndID = 0;
  bool IsActive = false;
  bool IamHidden = false;
  uint32_t lastHandle = 0;

  void Event_Deactivate() override;
  bool Event_HandleAppleEvent(const QString& eventClass, const QString& eventId) override;
  void Event_Activate() override;
  void Event_OpenDocument(const QString& path) override;
  void Event_Close() override;
  void Event_NewDocument() override;
  void Event_EnableMenuItems() override;
  void Event_Open() override;
  void writeStateFile(const QString& path) override;

  void newclipwindow();
  void getfile();
  // Where an imported file comes from. A document (handed over, dropped, opened) gives its path
  // when the Option key is held, and one that cannot be read is refused with a message naming it
  // and why; a scrap is always read, a damaged one refused whole, and the restore reports what
  // was refused.
  enum class ImportFrom { Document, Scraps };
  struct ImportResult {
    bool savedClipboard = false;  // read as a saved clipboard
    QString failure;              // why it was not read; empty when it was
  };
  // Imports one file onto the clipboard and runs a capture pass.
  ImportResult ImportDocument(const tl::FolderItem& item, ImportFrom from);
  void Initialize();
  void CloseThisWindow(tl::Window* window);
  void ShowAllWindows();
  static QByteArray BigEndianConversion(const QByteArray& data);

  // Binds the application-wide menu commands by item name.
  void AddMenuHandlers();
  // New Clipboard, from the menu and from a clipboard window's contextual menu.
  bool NewClipboard_Action();

 private:
  bool FileClose_Action();
  bool AppleAbout_Action();
  bool AppleVisit_Action();
  bool FileCloseAll_Action();
  bool FileOpen_Action();
  bool EditPreferences_Action();
  bool FileGetPath_Action();
  bool NewDate_Action();
  bool NewTime_Action();
  bool FileQuit_Action();
  bool NewIPAddress_Action();
  bool EditNewScratchPad_Action();
  bool ClipboardsShowAllClipboards_Action();
  bool HelpTamberlockeUsersManual_Action();
};

// The program's logo, loaded once from the resources folder; null when it is missing.
const tl::Picture* BrindleLogo();
