// Loading and saving the seven settings of Module1 through the preferences store.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <memory>

class PreferencesItem;

namespace Library2 {

// At every launch: creates the scraps folder, then creates the store (kept by store()) and opens
// it on the preferences file. A file-system failure of the store reaches the caller as
// tl::IOError; the store exists by then, empty, so prefread still gives every default.
void firstrun();
// Reads the settings into the Module1 globals, with their defaults for missing entries.
void prefread();
// Stores the Module1 globals and rewrites the preferences file. Throws tl::IOError.
void prefsave();

// The store of the run (App.pref); null before firstrun.
PreferencesItem* store();
void setStore(std::unique_ptr<PreferencesItem> store);

// The clip limit that fits a screen: (width / 64) columns times (height / 128) rows of windows,
// halved, whole numbers rounded down.
int32_t clipLimitForScreen(int width, int height);

// s repeated n times; empty for n below 1.
QByteArray fill(const QByteArray& s, int32_t n);

}  // namespace Library2
