// Hot-key capture: after Set, every tick of the window's timer reads the held combination through a
// fresh key reader, which also becomes the monitor's reader, until a key other than a modifier is
// held; that combination's key text becomes the hot key.
#include <memory>

#include "app/Module1.h"
#include "capture/Console.h"
#include "capture/keypress.h"
#include "platform/ui/Controls.h"
#include "prefs/PreferencesWindow.h"

void PreferencesWindow::setbutton_Action() {
  hotkeytextfield_->setText(QStringLiteral("Select a hot key"));
  settimer_.setMode(2);
}

void PreferencesWindow::settimer_Action() {
  Console* monitor = Console::instance();
  monitor->inkey = std::make_shared<keypress>();
  std::shared_ptr<keypress> reader = monitor->inkey;
  reader->init();
  reader->poll();
  const QString s = reader->CharKeyCode;
  if (!s.isEmpty() && !reader->KeyPress.isEmpty()) {
    hotkeytextfield_->setText(s);
    Module1::hotkeytext = s;
    settimer_.setMode(0);
  }
}
