// Clicks on the clipboard window's label and text, and its contextual menu.
#include <QGuiApplication>

#include "app/App.h"
#include "app/WindowsMgr.h"
#include "capture/ClipWindow.h"
#include "capture/editclass.h"
#include "platform/strings/Strings.h"
#include "platform/ui/Guarded.h"

// Routes each control's mouse-down to its ClipWindow handler. Also adds the contextual menu's
// rows, once per window, since this runs from the constructor.
void ClipWindow::attachPointerHandlers() {
  typetext_->onMouseDown = [this](int x, int y) { return typetext_MouseDown(x, y); };
  textfield_->onMouseDown = [this](int x, int y) { return textfield_MouseDown(x, y); };
  pictcanvas_->onMouseDown = [this](int x, int y) { return pictcanvas_MouseDown(x, y); };
  // Our own menu replaces the platform's context menus of these controls.
  for (QWidget* w : {typetext_->widget(), textfield_->widget(), pictcanvas_->widget()})
    w->setContextMenuPolicy(Qt::PreventContextMenu);
  ContextualMenu1_Open();
}

// Reads the global button and modifier state at the moment of the call, so it is only meaningful
// during a mouse-down.
bool ClipWindow::isContextualClick() {
  return tl::IsContextualClick(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
}

bool ClipWindow::typetext_MouseDown(int, int) {
  tl::guarded([] { CarbonDeclares::BringAllWindowsToFront(); });
  return false;
}

// Both label and text clicks bring the application forward first; only the text field also opens
// the contextual menu.
bool ClipWindow::textfield_MouseDown(int, int) {
  tl::guarded([this] {
    CarbonDeclares::BringAllWindowsToFront();
    if (isContextualClick()) showContextualMenu();
  });
  return false;
}

void ClipWindow::ContextualMenu1_Open() {
  ContextualMenu1.AddRow(QStringLiteral("New Clipboard"));
  ContextualMenu1.AddRow(QStringLiteral("Get Info..."));
  ContextualMenu1.AddRow(QStringLiteral("Open..."));
  ContextualMenu1.AddRow(QStringLiteral("Save..."));
  ContextualMenu1.AddSeparator();
  ContextualMenu1.AddRow(QStringLiteral("Close"));
  ContextualMenu1.AddRow(QStringLiteral("Close All"));
}

void ClipWindow::showContextualMenu() {
  // Open returns the chosen row's text, empty when the menu is dismissed, so a dismissal runs no
  // action.
  const QString row = ContextualMenu1.Open();
  if (!row.isEmpty()) ContextualMenu1_Action(row);
}

void ClipWindow::ContextualMenu1_Action(const QString& item) {
  tl::guarded([this, &item] {
    // Row texts are compared case-insensitively.
    auto is = [&item](const char* text) { return tl::equalsNoCase(item, QLatin1String(text)); };
    if (is("New Clipboard")) {
      App::instance()->NewClipboard_Action();
    } else if (is("Get Info...")) {
      getinfo();
    } else if (is("Open...")) {
      App::instance()->getfile();
    } else if (is("Save...")) {
      SaveDocument();
    } else if (is("Close")) {
      // With the option key held, Close closes every window listed in the menu. Otherwise it
      // closes FrontWindow, which need not be this window.
      if (WindowsMgr::OptionKeyIsDown())
        WindowsMgr::CloseAllWindows();
      else if (tl::Window* w = WindowsMgr::FrontWindow())
        w->Close();
    } else if (is("Close All")) {
      WindowsMgr::CloseAllWindows();
    }
  });
}
