/*
 * Turns a menu item's shortcut text into Qt modifiers and a Qt key, formats it for display, and
 * tests key presses against it. The text is split at its last "+" or "-". Words before the split
 * map to modifiers, and the remainder names the key.
 */
#include "platform/ui/Shortcut.h"

#include <QRegularExpression>
#include <QStringList>

namespace tl {

namespace {

// An unknown word returns false, and callers ignore that, so "Cmd+Foo+S" parses as Cmd+S.
bool addModifierWord(const QString& word, Qt::KeyboardModifiers& mods) {
  const QString w = word.trimmed().toLower();
  if (w == "cmd" || w == "command") mods |= Qt::ControlModifier;
  else if (w == "shift") mods |= Qt::ShiftModifier;
  else if (w == "option" || w == "opt" || w == "alt") mods |= Qt::AltModifier;
  else if (w == "control" || w == "ctrl" || w == "ctl") mods |= Qt::MetaModifier;
  else return false;
  return true;
}

int keyFromName(const QString& name) {
  const QString n = name.trimmed();
  if (n.isEmpty()) return 0;
  // One character is upper-cased; for example, "d" gives 'D', which is Qt::Key_D.
  if (n.size() == 1) {
    const QChar c = n[0].toUpper();
    return c.unicode();  // Qt key codes of printable ASCII equal their upper-case character
  }
  const QString l = n.toLower();
  if (l == "space") return Qt::Key_Space;
  if (l == "return") return Qt::Key_Return;
  if (l == "enter") return Qt::Key_Enter;
  if (l == "tab") return Qt::Key_Tab;
  if (l == "delete") return Qt::Key_Backspace;
  if (l == "escape" || l == "esc") return Qt::Key_Escape;
  // Accepts "f1" to "f35"; "f0" and "f36" fail the range check and give no key.
  if (l.startsWith('f') && l.size() <= 3) {
    bool ok = false;
    const int f = l.mid(1).toInt(&ok);
    if (ok && f >= 1 && f <= 35) return Qt::Key_F1 + f - 1;
  }
  return 0;
}

bool isSeparator(QChar c) { return c == u'+' || c == u'-'; }

}  // namespace

Shortcut parseShortcut(const QString& text) {
  Shortcut s;
  const QString t = text.trimmed();
  if (t.isEmpty()) return s;
  QString modsPart;
  QString keyPart;
  // Two trailing separators mean the key is the separator itself: "Cmd++" gives key "+" and
  // modifiers "Cmd".
  if (t.size() >= 2 && isSeparator(t.back()) && isSeparator(t[t.size() - 2])) {
    keyPart = t.right(1);  // "Cmd+-", "Cmd++"
    modsPart = t.left(t.size() - 2);
  } else {
    qsizetype cut = -1;
    for (qsizetype i = t.size() - 1; i >= 0; --i)
      if (isSeparator(t[i])) { cut = i; break; }
    // Splits at the last separator: in "Cmd+Shift+D" that is index 9, so the key is "D" and the
    // modifiers are "Cmd+Shift".
    keyPart = cut < 0 ? t : t.mid(cut + 1);
    modsPart = cut < 0 ? QString() : t.left(cut);
  }
  // The key part may carry modifier words of its own ("shift H").
  QStringList words = keyPart.split(' ', Qt::SkipEmptyParts);
  // With "Cmd+shift H", the key part "shift H" becomes key "H", and "shift" is added as a
  // modifier.
  if (words.size() > 1 || (words.size() == 1 && keyPart.size() > 1 && keyPart.contains(' '))) {
    keyPart = words.takeLast();
    for (const QString& w : words) addModifierWord(w, s.modifiers);
  }
  for (const QString& w : modsPart.split(QRegularExpression("[+-]"), Qt::SkipEmptyParts))
    addModifierWord(w, s.modifiers);
  s.key = keyFromName(keyPart);
  return s;
}

QString Shortcut::displayText() const {
  if (!isValid()) return QString();
  return QKeySequence(static_cast<int>(modifiers) | key).toString(QKeySequence::NativeText);
}

bool shortcutMatches(const Shortcut& s, int key, Qt::KeyboardModifiers modifiers) {
  if (!s.isValid()) return false;
  modifiers &= (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  // Shift+Tab arrives as Backtab, so it is compared as Tab.
  if (key == Qt::Key_Backtab) key = Qt::Key_Tab;
  // Lower-case letters become Qt's key codes: 'a' (97) becomes 65, which is Qt::Key_A.
  if (key >= 'a' && key <= 'z') key -= 32;
  if (key != s.key) return false;
  if (modifiers == s.modifiers) return true;
  // For ASCII symbols other than letters, digits and space, Shift is ignored on both sides, so
  // Ctrl+Shift with key '+' matches "Cmd++".
  const bool symbol = key < 0x80 && !QChar(key).isLetterOrNumber() && key != Qt::Key_Space;
  return symbol && (modifiers & ~Qt::ShiftModifier) == (s.modifiers & ~Qt::ShiftModifier);
}

}  // namespace tl
