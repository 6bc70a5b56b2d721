// Shortcut texts of menu items ("Cmd+Shift+D", "Cmd+Option-Space", "Cmd++") as key combinations.
#pragma once
#include <QKeySequence>
#include <QString>

namespace tl {

struct Shortcut {
  Qt::KeyboardModifiers modifiers;  // Cmd = Ctrl, Option = Alt, Control = Meta, Shift = Shift
  int key = 0;                      // Qt::Key; 0 when the text names no key
  bool isValid() const { return key != 0; }
  // A readable form for menus, e.g. "Ctrl+Shift+D".
  QString displayText() const;
};

Shortcut parseShortcut(const QString& text);

// Whether a key press (Qt key and modifiers) chooses this shortcut. Shift is not compared for
// keys whose character itself needs Shift on the keyboard ("Cmd++" is Ctrl with the + key).
bool shortcutMatches(const Shortcut& s, int key, Qt::KeyboardModifiers modifiers);

}  // namespace tl
