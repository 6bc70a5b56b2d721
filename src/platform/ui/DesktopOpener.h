// Hands an address or a file to the desktop's opener and says so when nothing could open it.
#pragma once
#include <QString>
#include <QUrl>

namespace tl {

// Runs xdg-open on the URL without waiting for it; without xdg-open, Qt's desktop services try
// their own ways. When the opener is missing or fails, a message box names `what` and the cause.
void OpenWithDesktop(const QUrl& url, const QString& what);

// The cause that xdg-open's exit status names: 2 the file was not found, 3 no program to open it,
// 4 the program that opens it failed; any other status is given as a number.
QString openerFailure(int status);

}  // namespace tl
