// Hands an address or a file to the desktop's opener and says so when nothing could open it.
#pragma once
#include <QString>
#include <QUrl>

namespace tl {

// Runs xdg-open on the URL without waiting for it; without xdg-open, Qt's desktop services try
// their own ways. When the opener is missing or fails, a message box names `what`.
void OpenWithDesktop(const QUrl& url, const QString& what);

}  // namespace tl
