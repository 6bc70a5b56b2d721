#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <optional>

#include "platform/strings/Strings.h"

namespace tl {

namespace {

const char* const kTestAnswer = "TAMBERLOCKE_TEST_DIALOG_ANSWER";

std::optional<FolderItem> testAnswer() {
  if (!qEnvironmentVariableIsSet(kTestAnswer)) return std::nullopt;
  return FolderItem(qEnvironmentVariable(kTestAnswer));
}

// Folders, and the files of one kind.
class KindFilter : public QSortFilterProxyModel {
 public:
  KindFilter(const FileType& type, UntypedFileTest untyped, QObject* parent)
      : QSortFilterProxyModel(parent), type_(type), untyped_(std::move(untyped)) {}

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    const FolderItem file(files->filePath(index));
    if (files->isDir(index) || FileMatchesType(file, type_)) return true;
    return untyped_ && file.MacType().isEmpty() && file.MacCreator().isEmpty() && untyped_(file);
  }

 private:
  FileType type_;
  UntypedFileTest untyped_;
};

FolderItem chosen(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FolderItem(dialog.selectedFiles().first());
}

}  // namespace

bool FileMatchesType(const FolderItem& file, const FileType& type) {
  if (type.MacType == QLatin1String("????")) return true;
  if (!type.Extensions.isEmpty() && file.Name().endsWith(type.Extensions, Qt::CaseInsensitive)) return true;
  return !type.MacType.isEmpty() && equalsNoCase(file.MacType(), type.MacType);
}

FolderItem SaveFileDialog(const QString& defaultName) {
  if (std::optional<FolderItem> answer = testAnswer()) return *answer;
  QFileDialog dialog(nullptr, QString(), QDir::homePath());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(defaultName);
  return chosen(dialog);
}

FolderItem OpenFileDialog(const QString& filter, UntypedFileTest untyped) {
  if (std::optional<FolderItem> answer = testAnswer()) return *answer;
  QFileDialog dialog(nullptr, QString(), QDir::homePath());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (const std::optional<FileType> type = FileTypeRegistry::find(filter)) {
    // Type codes live in sidecars, which only our own filter can see.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new KindFilter(*type, std::move(untyped), &dialog));
  }
  return chosen(dialog);
}

}  // namespace tl
