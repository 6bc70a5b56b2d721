// Small services of the framework: message box, beep, opening URLs and files.
#pragma once
#include <QString>

namespace tl {

void MsgBox(const QString& text);
void Beep();
void ShowURL(const QString& url);
bool LaunchFile(const QString& path);

}  // namespace tl
