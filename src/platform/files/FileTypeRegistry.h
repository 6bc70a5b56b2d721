// The file kinds the program registers by name; creating a file of a kind stamps the kind's type
// and creator codes on it.
#pragma once
#include <QString>
#include <optional>

namespace tl {

struct FileType {
  QString Name;
  QString Extensions;  // with the leading dot, or empty
  QString MacType;
  QString MacCreator;
};

namespace FileTypeRegistry {

// Registers the kind under its name, replacing a kind of the same name.
void add(const FileType& type);
void remove(const QString& name);
// The kind registered under this exact name.
std::optional<FileType> find(const QString& name);

}  // namespace FileTypeRegistry

}  // namespace tl
