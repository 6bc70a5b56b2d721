// The store's forms for colours, list boxes and pop-up menus.
#include "platform/ui/Color.h"
#include "platform/ui/ListControls.h"
#include "prefs/PrefControlForms.h"
#include "prefs/PreferencesItem.h"

tl::Color PreferencesItem::GetPrefColor(const QString& name, const tl::Color& defaultValue) {
  // The default goes through colorText, so a missing entry and a stored one are both parsed by
  // colorComponents into red, green and blue.
  const QString text = GetPrefString(
      name, PrefControlForms::colorText(defaultValue.Red, defaultValue.Green, defaultValue.Blue));
  const auto rgb = PrefControlForms::colorComponents(text);
  return tl::RGB(rgb[0], rgb[1], rgb[2]);
}

void PreferencesItem::SetPrefColor(const QString& name, const tl::Color& value) {
  SetPrefString(name, PrefControlForms::colorText(value.Red, value.Green, value.Blue));
}

void PreferencesItem::GetPrefListbox(const QString& baseName, tl::ListBox* list) {
  // Passing *this hands PrefControlForms the whole store, so it works on whatever subclass
  // overrides the virtual operations.
  PrefControlForms::getListbox(*this, baseName, list);
}

void PreferencesItem::SetPrefListbox(const QString& baseName, tl::ListBox* list) {
  PrefControlForms::setListbox(*this, baseName, list);
}

void PreferencesItem::GetPrefPopupmenu(const QString& baseName, tl::PopupMenu* menu) {
  PrefControlForms::getPopupMenu(*this, baseName, menu);
}

void PreferencesItem::SetPrefPopupMenu(const QString& baseName, tl::PopupMenu* menu) {
  PrefControlForms::setPopupMenu(*this, baseName, menu);
}
