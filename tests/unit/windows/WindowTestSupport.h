// Helpers for the window tests: the clipboard in process, event pumping, menu rows and the monitor.
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QToolButton>
#include <utility>

#include "capture/Console.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "platform/ui/MoreControls.h"

namespace support {

inline void putClipboard(std::initializer_list<std::pair<const char*, QByteArray>> flavours) {
  tl::Clipboard c;
  for (const auto& [type, data] : flavours) c.AddRawData(data, QLatin1String(type));
  c.Close();
}

inline QByteArray utf16(const QString& s) {
  return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

inline uint32_t clipboardToken() { return tl::ClipboardMBS().Handle(); }
inline QByteArray clipboardData(const char* type) { return tl::ClipboardMBS().GetData(QLatin1String(type)); }
inline bool clipboardHas(const char* type) { return tl::ClipboardMBS().DataAvailable(QLatin1String(type)); }

// Runs the event loop for a while (timers included).
inline void pump(int ms = 40) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Chooses a row of a pop-up button's menu as a click on it would.
inline void choose(tl::BevelButton* b, int row) {
  static_cast<QToolButton*>(b->widget())->menu()->actions().at(row)->trigger();
}

inline tl::Timer* monitorTimer() { return Console::instance()->Timer1(); }

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace support
