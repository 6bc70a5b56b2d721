#include <QApplication>
#include <QStringList>

#include "app/Startup.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tamberlocke"));
  QApplication::setQuitOnLastWindowClosed(false);
  QStringList documents = QApplication::arguments();
  documents.removeFirst();
  return Startup(documents);
}
