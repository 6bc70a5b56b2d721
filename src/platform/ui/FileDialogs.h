// The open and save dialogs.
//
// Test hook: when the environment variable TAMBERLOCKE_TEST_DIALOG_ANSWER is set, neither dialog
// shows anything and both answer at once with the path it holds (an empty value answers like a
// cancelled dialog). With TAMBERLOCKE_TEST_DIALOG_LOG set as well, each dialog first appends a JSON
// line to that file: {"dialog": "open" or "save", "defaultName": ..., "fileType": ...}, the name
// and the file-type line it would show. The end-to-end tests drive Open and Save through them.
#pragma once
#include <QString>
#include <functional>

#include "platform/files/FileTypeRegistry.h"
#include "platform/files/FolderItem.h"

namespace tl {

// The save dialog, offering defaultName in the user's home folder; no filter. None when cancelled.
FolderItem SaveFileDialog(const QString& defaultName);
// The open dialog, showing folders and the files of the registered kind named filter (every file
// when no kind has that name), and files without type and creator codes that untyped accepts.
// None when cancelled.
using UntypedFileTest = std::function<bool(const FolderItem&)>;
FolderItem OpenFileDialog(const QString& filter, UntypedFileTest untyped = {});

// A file belongs to a kind by its type code ("????" takes any) or by the kind's extension,
// letter case ignored.
bool FileMatchesType(const FolderItem& file, const FileType& type);

}  // namespace tl
