#include "platform/ui/Resources.h"

#include <QCoreApplication>
#include <QDir>

namespace tl {

FolderItem ResourcesFolder() {
  const QString appDir = QCoreApplication::applicationDirPath();
  const QStringList candidates = {
      QDir(appDir).absoluteFilePath(QStringLiteral("../share/tamberlocke")),
      QDir(appDir).absoluteFilePath(QStringLiteral("../resources")),
      QDir(appDir).absoluteFilePath(QStringLiteral("resources")),
  };
  for (const QString& c : candidates)
    if (QDir(c).exists()) return FolderItem(QDir(c).canonicalPath());
  return FolderItem();
}

}  // namespace tl
