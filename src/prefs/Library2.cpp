/*
 * Keeps the run's preferences store in one function-local static and moves the Module1 settings in
 * and out of it. firstrun comes first: it makes the scraps folder and the store. prefread then
 * reads each setting from the store, with a default for any missing entry, and prefsave writes
 * them back before rewriting the file. Without a store, prefread still gets every default from a
 * throwaway empty item, while prefsave throws tl::IOError.
 */
#include "prefs/Library2.h"

#include "app/Module1.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOError.h"
#include "platform/ui/Screen.h"
#include "prefs/PreferencesItem.h"

#include <cmath>

namespace Library2 {

namespace {

// The static is built on first use and destroyed at program exit; setStore replaces it, deleting
// any store held before.
std::unique_ptr<PreferencesItem>& theStore() {
  static std::unique_ptr<PreferencesItem> store;
  return store;
}

const QString kScrapsFolder = QStringLiteral("Tamberlocke Scraps");
const QString kPreferencesFile = QStringLiteral("Tamberlocke Preferences");
const QString kDefaultHotKey = QStringLiteral("cmd c");

}  // namespace

PreferencesItem* store() { return theStore().get(); }

void setStore(std::unique_ptr<PreferencesItem> store) { theStore() = std::move(store); }

int32_t clipLimitForScreen(int width, int height) {
  // For a 1920 by 1080 screen: 30 columns and 8 rows (8.4375 rounded down), so 240 halved gives
  // 120; an odd product loses its half when converted to int32_t.
  const double columns = std::floor(double(width) / 64.0);
  const double rows = std::floor(double(height) / 128.0);
  return int32_t(columns * rows / 2.0);
}

void firstrun() {
  tl::PreferencesFolder().Child(kScrapsFolder).CreateAsFolder();
  setStore(std::make_unique<PreferencesItem>());
  store()->InitPrefFile(kPreferencesFile);
}

void prefread() {
  PreferencesItem empty;
  // The empty local item has no entries, so every read below falls back to its default.
  PreferencesItem* pref = store() ? store() : &empty;
  Module1::hotkeyflag = pref->GetPrefNumber(QStringLiteral("HotKeyFlag"), 0);
  Module1::hotkeytext = pref->GetPrefString(QStringLiteral("HotKeyText"), kDefaultHotKey);
  Module1::toggleflag = pref->GetPrefNumber(QStringLiteral("ToggleFlag"), 0);
  const QSize screen = tl::mainScreenSize();
  // A negative limit means nothing to the capture pass: it reads as no limit.
  Module1::cliplimit = std::max(0, pref->GetPrefNumber(QStringLiteral("ClipLimit"),
                                                       clipLimitForScreen(screen.width(), screen.height())));
  Module1::saveclips = pref->GetPrefNumber(QStringLiteral("SaveClips"), 0);
  Module1::GlobalTextFlag = pref->GetPrefNumber(QStringLiteral("GlobalTextFlag"), 0);
  Module1::onlyfrontflag = pref->GetPrefNumber(QStringLiteral("OnlyFrontFlag"), 0);
  // An empty hot-key text, whatever its source, falls back to the default hot key.
  if (Module1::hotkeytext.isEmpty()) Module1::hotkeytext = kDefaultHotKey;
}

void prefsave() {
  PreferencesItem* pref = store();
  if (!pref) throw tl::IOError(QStringLiteral("the preferences were never opened"));
  pref->SetPrefString(QStringLiteral("HotKeyText"), Module1::hotkeytext);
  pref->SetPrefNumber(QStringLiteral("HotKeyFlag"), Module1::hotkeyflag);
  pref->SetPrefNumber(QStringLiteral("ToggleFlag"), Module1::toggleflag);
  pref->SetPrefNumber(QStringLiteral("ClipLimit"), Module1::cliplimit);
  pref->SetPrefNumber(QStringLiteral("SaveClips"), Module1::saveclips);
  pref->SetPrefNumber(QStringLiteral("GlobalTextFlag"), Module1::GlobalTextFlag);
  pref->SetPrefNumber(QStringLiteral("onlyfrontflag"), Module1::onlyfrontflag);
  pref->WritePrefFile();
}

QByteArray fill(const QByteArray& s, int32_t n) {
  QByteArray out;
  // Each pass appends the whole of s, so the result is n times the size of s.
  for (int32_t i = 1; i <= n; ++i) out += s;
  return out;
}

}  // namespace Library2
