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
#include <list>
#include <vector>

#include "platform/keyboard/KeyState.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Shortcut.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UnshiftedKey.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowWidget.h"

namespace tl {

namespace {

struct Rendering {
  QPointer<QMainWindow> window;
  MenuBar* bar;
  QMenuBar* qbar;
  std::vector<std::pair<MenuItem*, QPointer<QAction>>> actions;
};

// A list: menus keep pointers to their rendering.
std::list<Rendering>& renderings() {
  static std::list<Rendering> r;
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

// The platform's text controls carry out the standard editing commands on the focused text; in a
// dialog that is none of the program's windows they select all as well, since no window rule does.
void setEditingEnabled(MenuItem* root, bool selectAll) {
  QWidget* focus = QApplication::focusWidget();
  auto* te = qobject_cast<QTextEdit*>(focus);
  auto* pe = qobject_cast<QPlainTextEdit*>(focus);
  auto* le = qobject_cast<QLineEdit*>(focus);
  bool hasSel = false, editable = false, empty = true, any = te || pe || le;
  if (te) { hasSel = te->textCursor().hasSelection(); editable = !te->isReadOnly(); empty = te->document()->isEmpty(); }
  if (pe) { hasSel = pe->textCursor().hasSelection(); editable = !pe->isReadOnly(); empty = pe->document()->isEmpty(); }
  if (le) { hasSel = le->hasSelectedText(); editable = !le->isReadOnly(); empty = le->text().isEmpty(); }
  auto set = [root](const char* name, bool on) {
    if (MenuItem* m = root->Find(QLatin1String(name))) if (on) m->setEnabled(true);
  };
  set("EditCopy", any && hasSel);
  set("EditCut", any && hasSel && editable);
  set("EditClear", any && hasSel && editable);
  set("EditPaste", any && editable);
  set("EditSelectAll", selectAll && any && !empty);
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
  // A text area copies through the program's own clipboard writer.
  if (auto* area = te ? dynamic_cast<TextArea*>(controlOf(te)) : nullptr) {
    if (n == "editcopy") return area->Copy(), true;
    if (n == "editcut") return area->Cut(), true;
  }
  if (te) return n == "editclear" ? (te->textCursor().removeSelectedText(), true) : act(te);
  if (pe) return n == "editclear" ? (pe->textCursor().removeSelectedText(), true) : act(pe);
  if (le) return n == "editclear" ? (le->del(), true) : act(le);
  return false;
}

void resetEnabled(MenuItem* item, bool allOff) {
  for (int i = 0; i < item->Count(); ++i) {
    MenuItem* c = item->Item(i);
    c->setEnabled(!allOff && c->AutoEnable);
    resetEnabled(c, allOff);
  }
}

// The modal window open now, if any: one of the program's windows, or a dialog such as the open and
// save dialogs and the message boxes. While it is open only what it enables reacts, and the
// editing commands of its focused field; the windows behind it and the application take no command.
QWidget* modalWidget() { return QApplication::activeModalWidget(); }

void fillMenu(Rendering& r, QMenu* menu, MenuItem* item);

// A menu of the bar is filled each time it opens, from the model as it is then: menus nobody opens
// cost nothing, and the window list is always current.
QMenu* makeMenu(Rendering& r, QWidget* parent, MenuItem* item) {
  auto* menu = new QMenu(item->Text, parent);
  QMenu* raw = menu;
  Rendering* rendering = &r;
  QPointer<QMainWindow> window = r.window;
  QObject::connect(menu, &QMenu::aboutToShow, [raw, item, rendering, window] {
    if (!window) return;
    if (qobject_cast<QMenuBar*>(raw->parentWidget())) fillMenu(*rendering, raw, item);
    MenuRenderer::runEnablingPass();
  });
  return menu;
}

void fillMenu(Rendering& r, QMenu* menu, MenuItem* item) {
  // clear() deletes the menu's own actions; the submenus are ours to delete.
  QList<QMenu*> submenus;
  for (QAction* a : menu->actions())
    if (QMenu* m = a->menu()) submenus << m;
  menu->clear();
  for (QMenu* m : submenus) m->deleteLater();
  r.actions.erase(std::remove_if(r.actions.begin(), r.actions.end(), [](const auto& p) { return p.second.isNull(); }),
                  r.actions.end());
  for (int i = 0; i < item->Count(); ++i) {
    MenuItem* c = item->Item(i);
    if (c->isSeparator()) {
      menu->addSeparator();
      continue;
    }
    if (c->Count() > 0) {
      QMenu* sub = makeMenu(r, menu, c);
      fillMenu(r, sub, c);
      menu->addMenu(sub);
      r.actions.emplace_back(c, sub->menuAction());
      continue;
    }
    QString caption = c->Text;
    const Shortcut s = parseShortcut(c->KeyboardShortcut);
    if (s.isValid()) caption += QLatin1Char('\t') + s.displayText();
    auto* a = new QAction(caption, menu);
    a->setMenuRole(QAction::NoRole);
    QObject::connect(a, &QAction::triggered, [c] { MenuRenderer::choose(c); });
    menu->addAction(a);
    r.actions.emplace_back(c, a);
  }
}

void buildBar(Rendering& r) {
  for (int i = 0; i < r.bar->Count(); ++i) {
    MenuItem* title = r.bar->Item(i);
    QMenu* menu = makeMenu(r, r.qbar, title);
    r.qbar->addMenu(menu);
    r.actions.emplace_back(title, menu->menuAction());
  }
}

void syncStates() {
  for (Rendering& r : renderings()) {
    if (!r.window) continue;
    for (auto& [item, action] : r.actions) {
      if (!action) continue;
      // The menus of the bar itself always open; their items say what can be chosen.
      const bool barMenu = item->parent() == r.bar;
      action->setEnabled(barMenu || item->Enabled());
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
  MenuItem::setChangeListener([](bool) { queueSync(); });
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
  list.remove_if([](const Rendering& r) { return r.window.isNull(); });
  list.push_back(Rendering{window, bar, qbar, {}});
  buildBar(list.back());
}

void MenuRenderer::runEnablingPass() {
  MenuBar* bar = currentBar();
  if (!bar) return;
  QWidget* modal = modalWidget();
  Window* modalOwn = windowOf(modal);
  resetEnabled(bar, modal != nullptr);
  setEditingEnabled(bar, modal && !modalOwn);
  if (!modal)
    if (Application* app = Application::instance()) app->Event_EnableMenuItems();
  if (Window* w = modal ? modalOwn : frontWindow()) w->Event_EnableMenuItems();
  syncStates();
}

void MenuRenderer::refreshChecks() { queueSync(); }

bool MenuRenderer::choose(MenuItem* item) {
  if (!item) return false;
  QWidget* modal = modalWidget();
  if (!modal && item->Event_Action()) return true;
  const QString name = item->Name;
  Window* target = modal ? windowOf(modal) : frontWindow();
  if (Control* c = controlOf(QApplication::focusWidget())) {
    bool handled = false;
    if (c->owner() && c->owner() == target && c->runMenuHandler(name, handled) && handled) return true;
  }
  if (target && target->hasMenuHandler(name)) {
    target->runMenuHandler(name);
    return true;
  }
  if (Application* app = Application::instance())
    if (!modal && app->hasMenuHandler(name)) {
      app->runMenuHandler(name);
      return true;
    }
  return isEditingName(name) && runEditing(name);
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
    // A dialog that is none of the program's windows keeps the keys no item takes (Ctrl+U clears
    // a line edit).
    QWidget* modal = modalWidget();
    if (modal && !windowOf(modal)) return false;
    QApplication::beep();
    return true;
  }
  // A command ran: the global key reading must not run the same combination again.
  if (choose(item)) KeyState::live().keyHandled(int(event->nativeScanCode()), event->timestamp());
  return true;
}

}  // namespace tl
