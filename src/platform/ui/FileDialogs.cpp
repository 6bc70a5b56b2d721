#include "platform/ui/FileDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <optional>

#include "platform/strings/Strings.h"

namespace tl {

namespace {

const char* const kTestAnswer = "TAMBERLOCKE_TEST_DIALOG_ANSWER";
const char* const kTestLog = "TAMBERLOCKE_TEST_DIALOG_LOG";

FolderItem chosen(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return FolderItem(dialog.selectedFiles().first());
}

// Appends one line to the test log: which dialog asked, and the name and file type it shows.
void logForTest(const char* which, QFileDialog& dialog) {
  if (!qEnvironmentVariableIsSet(kTestLog)) return;
  const auto* type = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QJsonObject record{{"dialog", QLatin1String(which)},
                           {"defaultName", name ? name->text() : QString()},
                           {"fileType", type ? type->currentText() : QString()}};
  QFile log(qEnvironmentVariable(kTestLog));
  if (log.open(QIODevice::Append)) log.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
}

bool testing() { return qEnvironmentVariableIsSet(kTestAnswer); }
FolderItem testAnswer() { return FolderItem(qEnvironmentVariable(kTestAnswer)); }
// Without a log the hook answers before any dialog is built.
bool answerAtOnce() { return testing() && !qEnvironmentVariableIsSet(kTestLog); }

// Shows the dialog, or records it and gives the test hook's answer.
FolderItem answer(const char* which, QFileDialog& dialog) {
  if (!testing()) return chosen(dialog);
  logForTest(which, dialog);
  return testAnswer();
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

}  // namespace

bool FileMatchesType(const FolderItem& file, const FileType& type) {
  if (type.MacType == QLatin1String("????")) return true;
  if (!type.Extensions.isEmpty() && file.Name().endsWith(type.Extensions, Qt::CaseInsensitive)) return true;
  return !type.MacType.isEmpty() && equalsNoCase(file.MacType(), type.MacType);
}

FolderItem SaveFileDialog(const QString& defaultName) {
  if (answerAtOnce()) return testAnswer();
  QFileDialog dialog(nullptr, QString(), QDir::homePath());
  // The test hook reads what the dialog would show from Qt's own dialog.
  if (testing()) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(defaultName);
  return answer("save", dialog);
}

FolderItem OpenFileDialog(const QString& filter, UntypedFileTest untyped) {
  if (answerAtOnce()) return testAnswer();
  QFileDialog dialog(nullptr, QString(), QDir::homePath());
  if (testing()) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (const std::optional<FileType> type = FileTypeRegistry::find(filter)) {
    // Type codes live in sidecars, which only our own filter can see.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new KindFilter(*type, std::move(untyped), &dialog));
    // The file-type line names the kind; the names themselves are left to the kind filter.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(type->Name + QStringLiteral(" (*)"));
  }
  return answer("open", dialog);
}

}  // namespace tl
