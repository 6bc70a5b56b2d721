#include "platform/ui/Resources.h"

#include <QCoreApplication>
#include <QDir>

namespace tl {

FolderItem ResourcesFolder() {
  const QDir appDir(QCoreApplication::applicationDirPath());
  const QStringList candidates = {
      appDir.absoluteFilePath(QStringLiteral("../share/tamberlocke")),  // installed: <prefix>/bin beside <prefix>/share
      appDir.absoluteFilePath(QStringLiteral("resources")),             // a build tree: made beside the binary
  };
  for (const QString& c : candidates)
    if (QDir(c).exists()) return FolderItem(QDir(c).canonicalPath());
  return FolderItem();
}

}  // namespace tl
