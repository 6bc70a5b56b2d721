/*
 * Both calls reach the clipboard monitor through Console's single instance.
 */
#include "windows/MonitorPause.h"

#include "capture/Console.h"

namespace MonitorPause {

void pause() {
  tl::Timer* t = Console::instance()->Timer1();
  t->setMode(0);
  t->Reset();
}

void captureOnce() { Console::instance()->main(); }

}  // namespace MonitorPause
