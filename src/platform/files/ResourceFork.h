// The resource fork of a file, kept in its AppleDouble sidecar. Changes stay in memory until
// Close, which writes the fork back into the sidecar.
#pragma once
#include "platform/files/ResourceMap.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace tl {

class ResourceFork {
 public:
  // Used by FolderItem. open throws IOError when the file has no fork or a damaged one.
  static std::unique_ptr<ResourceFork> open(const QString& path);
  static std::unique_ptr<ResourceFork> createEmpty(const QString& path);
  ~ResourceFork();  // closes; a write that fails here is lost silently, so call Close

  int Count() const { return int(resources_.size()); }
  const Resource& At(int index) const { return resources_.at(index); }  // 0-based, map order
  bool HasResource(const QString& type, int id) const;
  // The data of the resource of that type and ID; empty when there is none.
  QByteArray GetResource(const QString& type, int id) const;
  // Adds a resource after the others; one of the same type and ID is replaced in its place.
  void AddResource(const QByteArray& data, const QString& type, int id, const QString& name);
  void RemoveResource(const QString& type, int id);

  // Writes the fork when it changed (throws IOError); closing twice does nothing.
  void Close();

 private:
  ResourceFork() = default;
  int indexOf(const QString& type, int id) const;

  QString path_;
  QList<Resource> resources_;
  bool dirty_ = false;
  bool closed_ = false;
};

}  // namespace tl
