#include "platform/ui/MenuRenderer.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Shortcut.h"
#include "platform/ui/UnshiftedKey.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowWidget.h"

namespace tl {

namespace {

struct Rendering {
  QPointer<QMainWindow> window;
  MenuBar* bar;
  QMenuBar* qbar;
  bool dirty = true;
  std::vector<std::pair<MenuItem*, QPointer<QAction>>> actions;
};

std::vector<Rendering>& renderings() {
  static std::vector<Rendering> r;
  return r;
}

bool isEditingName(const QString& n) {
  static const char* names[] = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
  for (const char* e : names)
    if (n.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
  return false;
}

Window* frontWindow() {
  for (int i = 0; i < WindowList::WindowCount(); ++i) {
    Window* w = WindowList::WindowAt(i);
    if (w->Visible() && !w->isClosed()) return w;
  }
  return nullptr;
}

// The platform's text controls carry out the standard editing commands on the focused text.
void setEditingEnabled(MenuItem* root) {
  QWidget* focus = QApplication::focusWidget();
  auto* te = qobject_cast<QTextEdit*>(focus);
  auto* pe = qobject_cast<QPlainTextEdit*>(focus);
  auto* le = qobject_cast<QLineEdit*>(focus);
  bool hasSel = false, editable = false, any = te || pe || le;
  if (te) { hasSel = te->textCursor().hasSelection(); editable = !te->isReadOnly(); }
  if (pe) { hasSel = pe->textCursor().hasSelection(); editable = !pe->isReadOnly(); }
  if (le) { hasSel = le->hasSelectedText(); editable = !le->isReadOnly(); }
  auto set = [root](const char* name, bool on) {
    if (MenuItem* m = root->Find(QLatin1String(name))) if (on) m->setEnabled(true);
  };
  set("EditCopy", any && hasSel);
  set("EditCut", any && hasSel && editable);
  set("EditClear", any && hasSel && editable);
  set("EditPaste", any && editable);
  bool undo = false;
  if (te) undo = te->document()->isUndoAvailable() && editable;
  if (pe) undo = pe->document()->isUndoAvailable() && editable;
  if (le) undo = le->isUndoAvailable();
  set("EditUndo", undo);
}

bool runEditing(const QString& name) {
  QWidget* focus = QApplication::focusWidget();
  auto* te = qobject_cast<QTextEdit*>(focus);
  auto* pe = qobject_cast<QPlainTextEdit*>(focus);
  auto* le = qobject_cast<QLineEdit*>(focus);
  const QString n = name.toLower();
  auto act = [&](auto* w) {
    if (n == "editundo") w->undo();
    else if (n == "editcut") w->cut();
    else if (n == "editcopy") w->copy();
    else if (n == "editpaste") w->paste();
    else if (n == "editselectall") w->selectAll();
    else return false;
    return true;
  };
  if (te) return n == "editclear" ? (te->textCursor().removeSelectedText(), true) : act(te);
  if (pe) return n == "editclear" ? (pe->textCursor().removeSelectedText(), true) : act(pe);
  if (le) return n == "editclear" ? (le->del(), true) : act(le);
  return false;
}

void resetEnabled(MenuItem* item) {
  for (int i = 0; i < item->Count(); ++i) {
    MenuItem* c = item->Item(i);
    c->setEnabled(c->AutoEnable);
    resetEnabled(c);
  }
}

void buildInto(Rendering& r, QWidget* parentMenu, MenuItem* item) {
  for (int i = 0; i < item->Count(); ++i) {
    MenuItem* c = item->Item(i);
    if (c->isSeparator()) {
      if (auto* m = qobject_cast<QMenu*>(parentMenu)) m->addSeparator();
      continue;
    }
    if (c->Count() > 0 || item == r.bar) {
      auto* sub = new QMenu(c->Text, parentMenu);
      QObject::connect(sub, &QMenu::aboutToShow, [] { MenuRenderer::runEnablingPass(); });
      buildInto(r, sub, c);
      QAction* a = sub->menuAction();
      if (auto* bar = qobject_cast<QMenuBar*>(parentMenu)) bar->addMenu(sub);
      else static_cast<QMenu*>(parentMenu)->addMenu(sub);
      r.actions.emplace_back(c, a);
      continue;
    }
    QString caption = c->Text;
    const Shortcut s = parseShortcut(c->KeyboardShortcut);
    if (s.isValid()) caption += QLatin1Char('\t') + s.displayText();
    auto* a = new QAction(caption, parentMenu);
    a->setCheckable(c->Checked());
    a->setChecked(c->Checked());
    a->setEnabled(c->Enabled());
    a->setMenuRole(QAction::NoRole);
    QObject::connect(a, &QAction::triggered, [c] {
      // The model may change while the menu closes; run the command after it.
      MenuRenderer::choose(c);
    });
    static_cast<QMenu*>(parentMenu)->addAction(a);
    r.actions.emplace_back(c, a);
  }
}

void rebuild(Rendering& r) {
  // clear() only drops the actions: the menus made for them go too.
  const QList<QAction*> old = r.qbar->actions();
  r.qbar->clear();
  for (QAction* a : old)
    if (QMenu* m = a->menu()) m->deleteLater();
  r.actions.clear();
  buildInto(r, r.qbar, r.bar);
  r.dirty = false;
}

// Only the menu bar the user can reach now is rebuilt at once; the others when their window is
// activated.
bool isReachable(const Rendering& r) {
  if (r.window->isActiveWindow()) return true;
  for (int i = 0; i < WindowList::WindowCount(); ++i) {
    Window* w = WindowList::WindowAt(i);
    if (w->Visible() && !w->isClosed()) return w->widget() == r.window;
  }
  return false;
}

void syncStates() {
  for (Rendering& r : renderings()) {
    if (!r.window) continue;
    if (r.dirty) {
      if (!isReachable(r)) continue;
      rebuild(r);
    }
    for (auto& [item, action] : r.actions) {
      if (!action) continue;
      action->setEnabled(item->Enabled());
      if (action->menu()) continue;
      action->setCheckable(item->Checked());
      action->setChecked(item->Checked());
    }
  }
}

bool g_syncQueued = false;

void queueSync() {
  if (g_syncQueued) return;
  g_syncQueued = true;
  QTimer::singleShot(0, [] {
    g_syncQueued = false;
    syncStates();
  });
}

void installListener() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  MenuItem::setChangeListener([](bool structural) {
    if (structural)
      for (Rendering& r : renderings()) r.dirty = true;
    queueSync();
  });
}

MenuItem* findByShortcut(MenuItem* item, int key, Qt::KeyboardModifiers mods) {
  for (int i = 0; i < item->Count(); ++i) {
    MenuItem* c = item->Item(i);
    if (!c->KeyboardShortcut.isEmpty() && shortcutMatches(parseShortcut(c->KeyboardShortcut), key, mods)) return c;
    if (MenuItem* found = findByShortcut(c, key, mods)) return found;
  }
  return nullptr;
}

MenuBar* currentBar() {
  Application* app = Application::instance();
  return app ? app->menuBar() : nullptr;
}

}  // namespace

void MenuRenderer::attach(QMainWindow* window, MenuBar* bar) {
  installListener();
  auto* qbar = new QMenuBar(window);
  qbar->setNativeMenuBar(false);
  window->setMenuBar(qbar);
  auto& list = renderings();
  list.erase(std::remove_if(list.begin(), list.end(), [](const Rendering& r) { return r.window.isNull(); }),
             list.end());
  list.push_back(Rendering{window, bar, qbar});
  rebuild(list.back());
}

void MenuRenderer::runEnablingPass() {
  MenuBar* bar = currentBar();
  if (!bar) return;
  resetEnabled(bar);
  setEditingEnabled(bar);
  if (Application* app = Application::instance()) app->Event_EnableMenuItems();
  if (Window* w = frontWindow()) w->Event_EnableMenuItems();
  syncStates();
}

void MenuRenderer::refreshChecks() { queueSync(); }

void MenuRenderer::windowActivated(QMainWindow* window) {
  for (Rendering& r : renderings())
    if (r.window == window && r.dirty) syncStates();
}

void MenuRenderer::choose(MenuItem* item) {
  if (!item) return;
  if (item->Event_Action()) return;
  const QString name = item->Name;
  if (Control* c = controlOf(QApplication::focusWidget())) {
    bool handled = false;
    if (c->owner() && c->owner() == frontWindow() && c->runMenuHandler(name, handled) && handled) return;
  }
  if (Window* w = frontWindow())
    if (w->hasMenuHandler(name)) {
      w->runMenuHandler(name);
      return;
    }
  if (Application* app = Application::instance())
    if (app->hasMenuHandler(name)) {
      app->runMenuHandler(name);
      return;
    }
  if (isEditingName(name)) runEditing(name);
}

bool MenuRenderer::dispatchShortcut(QKeyEvent* event) {
  MenuBar* bar = currentBar();
  if (!bar) return false;
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (!(mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))) return false;
  MenuItem* item = findByShortcut(bar, event->key(), mods);
  if (!item) {
    const int unshifted = unshiftedKey(event);
    if (unshifted) item = findByShortcut(bar, unshifted, mods);
  }
  if (!item) return false;
  runEnablingPass();
  if (!item->Enabled()) {
    QApplication::beep();
    return true;
  }
  choose(item);
  return true;
}

}  // namespace tl
