// Small services of the framework: message box, beep, opening URLs and files.
#pragma once
#include <QString>

namespace tl {

void MsgBox(const QString& text);
void Beep();
// Both open with the desktop's handler and say in a message box when nothing could open it;
// the message names the address, or the file by `name`.
void ShowURL(const QString& url);
void LaunchFile(const QString& path, const QString& name);

}  // namespace tl
