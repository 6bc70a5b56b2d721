// Window bounds in the store.
#include "prefs/PreferencesItem.h"

#include "platform/strings/Strings.h"
#include "platform/ui/Window.h"

#include <stdexcept>

namespace {

QString boundsText(const tl::Window& w) {
  // Example: a window at 10,20 sized 300 by 200 gives "10,20,300,200".
  return QStringList{tl::Str(w.Left()), tl::Str(w.Top()), tl::Str(w.Width()), tl::Str(w.Height())}.join(u',');
}

}  // namespace

void PreferencesItem::GetPrefWindow(const QString& name, tl::Window* window) {
  if (!window) throw std::invalid_argument("GetPrefWindow needs a window");
  // The current bounds serve as the default, so with no entry the window is set to where it
  // already is. NthField counts fields from 1.
  const QString text = GetPrefString(name, boundsText(*window));
  const int left = tl::Val(tl::NthField(text, QStringLiteral(","), 1));
  const int top = tl::Val(tl::NthField(text, QStringLiteral(","), 2));
  const int width = tl::Val(tl::NthField(text, QStringLiteral(","), 3));
  const int height = tl::Val(tl::NthField(text, QStringLiteral(","), 4));
  window->setPosition(left, top);
  window->setSize(width, height);
}

void PreferencesItem::SetPrefWindow(const QString& name, tl::Window* window) {
  if (!window)
    DeletePref(name);
  else
    SetPrefString(name, boundsText(*window));
}
