/*
 * Holds a file's resources as an in-memory list. open parses the fork stored in the sidecar, the
 * editing methods change the list and set dirty_, and Close builds the fork again and writes it
 * into the sidecar. A fork made by createEmpty starts dirty, so closing it writes an empty fork
 * even when nothing was added.
 */
#include "platform/files/ResourceFork.h"

#include "platform/files/FourCharCode.h"
#include "platform/files/IOError.h"
#include "platform/files/Sidecar.h"

namespace tl {

std::unique_ptr<ResourceFork> ResourceFork::open(const QString& path) {
  const std::optional<AppleDouble> side = readSidecar(path);
  if (!side) throw IOError(QStringLiteral("the resource fork of %1 is damaged").arg(path), QStringLiteral("its resource fork is damaged"));
  if (!side->resourceFork) throw IOError(QStringLiteral("%1 has no resource fork").arg(path), QStringLiteral("it has no resource fork"));
  std::optional<QList<Resource>> list = parseResourceFork(*side->resourceFork);
  if (!list) throw IOError(QStringLiteral("the resource fork of %1 is damaged").arg(path), QStringLiteral("its resource fork is damaged"));
  std::unique_ptr<ResourceFork> fork(new ResourceFork);
  fork->path_ = path;
  fork->resources_ = std::move(*list);
  return fork;
}

std::unique_ptr<ResourceFork> ResourceFork::createEmpty(const QString& path) {
  std::unique_ptr<ResourceFork> fork(new ResourceFork);
  fork->path_ = path;
  fork->dirty_ = true;
  return fork;
}

ResourceFork::~ResourceFork() {
  try {
    Close();
  } catch (const IOError&) {
  }
}

int ResourceFork::indexOf(const QString& type, int id) const {
  // Both sides go through fourCharBytes, so "ab" matches a stored "ab" padded with zeros; the ID
  // is cut to 16 bits, so 65535 finds ID -1.
  const QByteArray code = fourCharBytes(type);
  for (int i = 0; i < resources_.size(); ++i)
    if (resources_[i].id == int16_t(id) && fourCharBytes(resources_[i].type) == code) return i;
  return -1;
}

bool ResourceFork::HasResource(const QString& type, int id) const { return indexOf(type, id) >= 0; }

QByteArray ResourceFork::GetResource(const QString& type, int id) const {
  const int i = indexOf(type, id);
  return i < 0 ? QByteArray() : resources_[i].data;
}

void ResourceFork::AddResource(const QByteArray& data, const QString& type, int id, const QString& name) {
  Resource res;
  res.type = type;
  res.id = int16_t(id);
  res.name = resourceName(name);
  res.data = data;
  const int i = indexOf(type, id);
  if (i >= 0)
    resources_[i] = res;
  else
    resources_.append(res);
  dirty_ = true;
}

void ResourceFork::RemoveResource(const QString& type, int id) {
  const int i = indexOf(type, id);
  // A resource that is not there leaves the fork unchanged and not dirty.
  if (i < 0) return;
  resources_.removeAt(i);
  dirty_ = true;
}

void ResourceFork::Close() {
  if (closed_) return;
  // Marked closed before writing, so the destructor's call after an explicit Close does nothing.
  closed_ = true;
  if (!dirty_) return;
  const std::optional<QByteArray> bytes = buildResourceFork(resources_);
  if (!bytes) throw IOError(QStringLiteral("the resources of %1 are too large for a resource fork").arg(path_));
  // The sidecar is read again at close so its other contents are kept; only the fork part is
  // replaced.
  std::optional<AppleDouble> side = readSidecar(path_);
  if (!side) side = AppleDouble();  // a damaged sidecar is replaced by the one we write
  side->resourceFork = *bytes;
  writeSidecar(path_, *side);
}

}  // namespace tl
