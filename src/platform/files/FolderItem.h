// A file or folder named by its absolute path. A value: copying it copies the path, and every
// attribute is read from or written to the disk when asked. A default-constructed item is "none".
//
// Type and creator codes, the invisible flag and the resource fork live in an AppleDouble sidecar
// "._name" beside the item. Folder listings skip sidecars and every other dot-name; deleting or
// renaming an item does the same to its sidecar. Whole files are written through a temporary file
// and a rename.
#pragma once
#include <QString>
#include <memory>

namespace tl {

class BinaryStream;
class ResourceFork;
class TextInputStream;
class TextOutputStream;

class FolderItem {
 public:
  FolderItem() = default;
  // An absolute path, or one relative to the working folder; empty gives none.
  explicit FolderItem(const QString& path);

  bool isNull() const { return path_.isEmpty(); }
  explicit operator bool() const { return !isNull(); }
  bool operator==(const FolderItem& other) const { return path_ == other.path_; }

  QString AbsolutePath() const { return path_; }
  // The path quoted for a POSIX shell: special characters escaped with a backslash ("My\ File"),
  // or the whole path in single quotes when it holds a line break or another control character.
  QString ShellPath() const;
  QString Name() const;  // the last path component

  // The item of that name inside this folder; none for an empty name, "." or "..". A "/" in the
  // name stands for ":" on disk, as macOS maps it.
  FolderItem Child(const QString& name) const;
  FolderItem Parent() const;  // none for the root

  bool Exists() const;
  bool Directory() const;
  qint64 Length() const;  // bytes of the data; 0 for a folder or a missing file

  // The visible items of this folder (no dot-names), sorted by name ignoring letter case.
  int Count() const;
  FolderItem Item(int index) const;  // 1-based; none when out of range

  bool CreateAsFolder() const;  // true when the folder exists afterwards
  bool Delete() const;          // a file, or an empty folder, with its sidecar
  bool Rename(const QString& newName);  // keeps the sidecar with it; refuses an existing name

  QString MacType() const;     // "" when none is set
  QString MacCreator() const;  // "" when none is set
  bool Visible() const;        // false for a dot-name or with the invisible flag set
  bool setMacType(const QString& code) const;
  bool setMacCreator(const QString& code) const;
  bool setVisible(bool visible) const;
  bool hasResourceFork() const;

  // Streams. All of them throw IOError when the file cannot be opened or created. A created
  // file replaces an existing one when the stream closes, together with its sidecar: the kind's
  // type and creator codes (FileTypeRegistry) or none for an unknown kind.
  std::unique_ptr<BinaryStream> OpenAsBinaryFile() const;
  std::unique_ptr<BinaryStream> CreateBinaryFile(const QString& kind = QString()) const;
  std::unique_ptr<TextInputStream> OpenAsTextFile() const;
  std::unique_ptr<TextOutputStream> CreateTextFile() const;

  // Resource forks (throw IOError). Opening needs an existing, undamaged fork. Creating starts an
  // empty fork, creates an empty data file when there is none, and stamps the kind's codes; the
  // fork is written when it closes.
  std::unique_ptr<ResourceFork> OpenResourceFork() const;
  std::unique_ptr<ResourceFork> CreateResourceFork(const QString& kind = QString()) const;

 private:
  QString path_;
};

// The user's preferences folder: $XDG_CONFIG_HOME when it is an absolute path, else ~/.config,
// created when missing. None when neither can be formed.
FolderItem PreferencesFolder();
// The folder for temporary files (QDir::tempPath()).
FolderItem TemporaryFolder();

}  // namespace tl
