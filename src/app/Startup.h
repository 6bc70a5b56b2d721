// Start-up: the file type registry, the application object, the menu bar and the command bindings,
// then the event loop.
#pragma once
#include <QStringList>

int Startup(const QStringList& documents);
