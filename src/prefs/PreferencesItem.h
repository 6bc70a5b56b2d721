// The settings store: an ordered list of name and value texts, names matched ignoring letter case,
// loaded from one file in the preferences folder and rewritten to it on request. Every operation
// is virtual, and operations built on others call them through the class's dispatch.
#pragma once
#include "platform/files/FolderItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tl {
class Window;
class ListBox;
class PopupMenu;
struct Color;
}

class PreferencesItem {
 public:
  PreferencesItem() = default;
  virtual ~PreferencesItem() = default;

  // Opens the store on the file of that name in the preferences folder, creating it empty (type
  // "pref") when missing, and appends its entries. Throws tl::IOError at the failing step; then
  // no entry has been loaded.
  virtual void InitPrefFile(const QString& fileName);
  // Removes every entry of that name.
  virtual void DeletePref(const QString& name);

  // Typed reads give the default when no entry matches and never store it.
  virtual bool GetPrefBoolean(const QString& name, bool defaultValue);
  virtual double GetPrefDouble(const QString& name, double defaultValue);
  virtual tl::FolderItem getPrefFolderItem(const QString& name, const tl::FolderItem& defaultValue);
  virtual int32_t GetPrefNumber(const QString& name, int32_t defaultValue);
  virtual QString GetPrefString(const QString& name, const QString& defaultValue);

  // Writes change the first matching entry's value, or append an entry at the end.
  virtual void SetPrefBoolean(const QString& name, bool value);
  virtual void SetPrefDouble(const QString& name, double value);
  virtual void SetPrefFolderItem(const QString& name, const tl::FolderItem& item);  // none removes
  virtual void SetPrefNumber(const QString& name, int32_t value);
  virtual void SetPrefString(const QString& name, const QString& value);

  // A window's bounds as "left,top,width,height" (PreferencesItemWindow.cpp). Getting needs a
  // window (std::invalid_argument otherwise) and leaves it in place without an entry; setting
  // none removes the entry.
  virtual tl::Color GetPrefColor(const QString& name, const tl::Color& defaultValue);
  virtual void SetPrefColor(const QString& name, const tl::Color& value);
  virtual void GetPrefListbox(const QString& baseName, tl::ListBox* list);
  virtual void SetPrefListbox(const QString& baseName, tl::ListBox* list);
  virtual void GetPrefPopupmenu(const QString& baseName, tl::PopupMenu* menu);
  virtual void SetPrefPopupMenu(const QString& baseName, tl::PopupMenu* menu);
  virtual void GetPrefWindow(const QString& name, tl::Window* window);
  virtual void SetPrefWindow(const QString& name, tl::Window* window);

  // Rewrites the whole file from the entries, through a temporary file, and puts its type,
  // creator and visibility back. Throws tl::IOError; the old file then stays as it was.
  virtual void WritePrefFile();

  // The scramble of one stored text, byte by byte.
  virtual QByteArray decode(const QByteArray& stored);
  virtual QByteArray encode(const QByteArray& text);

  // The entries are 1 to the upper bound of both lists; element 0 is never used.
  tl::FolderItem prefFile;
  QStringList prefItems{QString()};
  QStringList prefNames{QString()};
  bool invisible = false;
  QString MacType;
  QString MacCreator;
};
