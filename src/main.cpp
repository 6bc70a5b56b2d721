#include <QApplication>
#include <QStringList>

#include "app/Startup.h"
#include "platform/ui/SingleInstance.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tamberlocke"));
  QApplication::setQuitOnLastWindowClosed(false);
  QStringList documents = QApplication::arguments();
  documents.removeFirst();
  // A second launch hands its documents to the program already running and ends.
  if (tl::SingleInstance::handOverToRunning(documents)) return 0;
  return Startup(documents);
}
