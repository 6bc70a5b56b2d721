// Document import: every opened file becomes clipboard content, then a capture pass runs.
#include "app/App.h"

void App::Event_OpenDocument(const QString&) {}
void App::getfile() {}
