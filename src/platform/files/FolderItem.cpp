/*
 * Maps each FolderItem operation onto the file system by its absolute path, and routes the codes,
 * the invisible flag and the resource fork through the sidecar helpers. The setters go through
 * changeSidecar, which reads, edits and rewrites the sidecar only when its bytes change. The
 * create methods hand the streams a callback that stamps the sidecar of the file they write.
 * Delete and Rename remove or move the sidecar together with the item.
 */
#include "platform/files/FolderItem.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/FileTypeRegistry.h"
#include "platform/files/IOError.h"
#include "platform/files/ResourceFork.h"
#include "platform/files/Sidecar.h"
#include "platform/files/TextStreams.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace tl {

namespace {

// Names that would leave the folder or point back at it are refused.
bool validName(const QString& name) { return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral(".."); }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// A new file's sidecar: the kind's codes and nothing else (no sidecar for an unknown kind).
void stampNewFile(const QString& path, const QString& kind) {
  AppleDouble side;
  if (const std::optional<FileType> type = FileTypeRegistry::find(kind)) {
    side.setType(type->MacType);
    side.setCreator(type->MacCreator);
  }
  writeSidecar(path, side);
}

// Reads, changes and writes back the sidecar; false when it is damaged or cannot be written.
template <typename Change>
bool changeSidecar(const QString& path, Change change) {
  std::optional<AppleDouble> side = readSidecar(path);
  // A damaged or unreadable sidecar is not overwritten; the setter fails instead.
  if (!side) return false;
  const QByteArray before = side->serialize();
  change(*side);
  // Comparing the serialized bytes skips the write when nothing changed, so setting a code the
  // item already has leaves the disk alone.
  if (side->serialize() == before) return true;
  try {
    writeSidecar(path, *side);
  } catch (const IOError&) {
    return false;
  }
  return true;
}

}  // namespace

FolderItem::FolderItem(const QString& path) {
  if (path.isEmpty()) return;
  // The path is resolved against the working folder and cleaned: from /home/u, "../x/" becomes
  // "/home/x".
  path_ = QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString FolderItem::ShellPath() const {
  bool control = false;
  for (QChar c : path_)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) control = true;
  // A backslash before a line break only joins lines in the shell, so such paths are
  // single-quoted, with each quote inside written as '\'' to close the quoting, escape the quote
  // and reopen.
  if (control) {
    QString quoted = path_;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
  }
  static const QString plain = QStringLiteral("/._-+,:@%=");
  QString out;
  for (QChar c : path_) {
    if (c.unicode() < 0x80 && !c.isLetterOrNumber() && !plain.contains(c)) out += u'\\';
    out += c;
  }
  return out;
}

// QFileInfo gives an empty file name for the root, so the root names itself.
QString FolderItem::Name() const { return path_ == QStringLiteral("/") ? path_ : QFileInfo(path_).fileName(); }

FolderItem FolderItem::Child(const QString& name) const {
  if (isNull() || !validName(name)) return {};
  QString onDisk = name;
  onDisk.replace(u'/', u':');
  // The root is special-cased so the path does not start with a double slash.
  return FolderItem(path_ == QStringLiteral("/") ? u'/' + onDisk : path_ + u'/' + onDisk);
}

FolderItem FolderItem::Parent() const {
  if (isNull() || path_ == QStringLiteral("/")) return {};
  return FolderItem(QFileInfo(path_).path());
}

bool FolderItem::Exists() const { return !isNull() && QFileInfo::exists(path_); }

bool FolderItem::Directory() const { return !isNull() && QFileInfo(path_).isDir(); }

qint64 FolderItem::Length() const {
  const QFileInfo info(path_);
  return isNull() || !info.isFile() ? 0 : info.size();
}

static QStringList visibleNames(const QString& folder) {
  // Without QDir::Hidden, dot-names (sidecars among them) are left out.
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                QDir::Name | QDir::IgnoreCase);
}

int FolderItem::Count() const { return Directory() ? int(visibleNames(path_).size()) : 0; }

FolderItem FolderItem::Item(int index) const {
  if (!Directory()) return {};
  const QStringList names = visibleNames(path_);
  // The list is read again on each call, so indexes follow the folder as it is now; index 1 is the
  // first name.
  if (index < 1 || index > names.size()) return {};
  return FolderItem(path_ + u'/' + names[index - 1]);
}

bool FolderItem::CreateAsFolder() const {
  if (isNull()) return false;
  // Success is judged by Directory() afterwards, so a folder that already existed also gives true.
  QDir().mkdir(path_);
  return Directory();
}

bool FolderItem::Delete() const {
  if (isNull()) return false;
  const QFileInfo info(path_);
  // A symbolic link to a folder is itself unlinked; the folder it points to is not removed.
  const bool removed = info.isDir() && !info.isSymLink() ? QDir().rmdir(path_)
                                                         : ::unlink(encoded(path_).constData()) == 0;
  // The sidecar also goes when the item was not there, so a leftover sidecar does not stay behind.
  if (removed || !info.exists()) ::unlink(encoded(sidecarPath(path_)).constData());
  return removed;
}

bool FolderItem::Rename(const QString& newName) {
  const FolderItem target = Parent().Child(newName);
  // A dangling symbolic link does not exist to QFileInfo, but it can still be renamed.
  if (!target || (!QFileInfo(path_).exists() && !QFileInfo(path_).isSymLink())) return false;
  if (target == *this) return true;
  // rename() would replace an existing target, so an existing one is refused beforehand.
  if (QFileInfo(target.path_).exists() || QFileInfo(target.path_).isSymLink()) return false;
  if (::rename(encoded(path_).constData(), encoded(target.path_).constData()) != 0) return false;
  const QByteArray oldSide = encoded(sidecarPath(path_));
  const QByteArray newSide = encoded(sidecarPath(target.path_));
  if (::access(oldSide.constData(), F_OK) == 0)
    ::rename(oldSide.constData(), newSide.constData());
  else
    ::unlink(newSide.constData());  // a stray sidecar must not lend its codes to this item
  // The path changes only after the data file has moved.
  path_ = target.path_;
  return true;
}

QString FolderItem::MacType() const {
  const std::optional<AppleDouble> side = isNull() ? std::nullopt : readSidecar(path_);
  return side ? side->type() : QString();
}

QString FolderItem::MacCreator() const {
  const std::optional<AppleDouble> side = isNull() ? std::nullopt : readSidecar(path_);
  return side ? side->creator() : QString();
}

bool FolderItem::Visible() const {
  if (isNull() || Name().startsWith(u'.')) return false;
  const std::optional<AppleDouble> side = readSidecar(path_);
  // A damaged sidecar leaves the item visible.
  return !side || !(side->finderFlags() & AppleDouble::kInvisibleFlag);
}

bool FolderItem::setMacType(const QString& code) const {
  return Exists() && changeSidecar(path_, [&](AppleDouble& side) { side.setType(code); });
}

bool FolderItem::setMacCreator(const QString& code) const {
  return Exists() && changeSidecar(path_, [&](AppleDouble& side) { side.setCreator(code); });
}

bool FolderItem::setVisible(bool visible) const {
  return Exists() && changeSidecar(path_, [&](AppleDouble& side) {
           const uint16_t flags = side.finderFlags();
           // Only the invisible bit changes; the other Finder flags are kept.
           side.setFinderFlags(visible ? flags & ~AppleDouble::kInvisibleFlag : flags | AppleDouble::kInvisibleFlag);
         });
}

bool FolderItem::hasResourceFork() const {
  const std::optional<AppleDouble> side = isNull() ? std::nullopt : readSidecar(path_);
  return side && side->resourceFork;
}

static void requirePath(const FolderItem& item) {
  if (item.isNull()) throw IOError(QStringLiteral("no file given"));
}

std::unique_ptr<BinaryStream> FolderItem::OpenAsBinaryFile() const {
  requirePath(*this);
  return BinaryStream::openForReading(path_);
}

std::unique_ptr<BinaryStream> FolderItem::CreateBinaryFile(const QString& kind) const {
  requirePath(*this);
  return BinaryStream::createForWriting(path_, [kind](const QString& target) { stampNewFile(target, kind); });
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
  requirePath(*this);
  return TextInputStream::open(path_);
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
  requirePath(*this);
  return TextOutputStream::create(path_, [](const QString& target) { stampNewFile(target, QString()); });
}

std::unique_ptr<ResourceFork> FolderItem::OpenResourceFork() const {
  requirePath(*this);
  // Checked here so a missing file is reported as missing, not as having no resource fork, which
  // an absent sidecar would otherwise give.
  if (!Exists()) throw IOError(QStringLiteral("%1 does not exist").arg(path_), QStringLiteral("it does not exist"));
  return ResourceFork::open(path_);
}

std::unique_ptr<ResourceFork> FolderItem::CreateResourceFork(const QString& kind) const {
  requirePath(*this);
  // A damaged sidecar is replaced by an empty one, and an unknown kind keeps the codes already
  // there.
  AppleDouble side = readSidecar(path_).value_or(AppleDouble());
  if (const std::optional<FileType> type = FileTypeRegistry::find(kind)) {
    side.setType(type->MacType);
    side.setCreator(type->MacCreator);
  }
  if (Exists()) {
    writeSidecar(path_, side);
  } else {
    // The sidecar first: the new data file never shows without its codes.
    AtomicFile data(path_);
    data.commit([&side](const QString& target) { writeSidecar(target, side); });
  }
  // Any earlier fork is dropped: the new one starts empty and is written on Close.
  return ResourceFork::createEmpty(path_);
}

FolderItem PreferencesFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, so "cfg" falls back to $HOME/.config.
  if (base.isEmpty() || QDir::isRelativePath(base)) {
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) home = QDir::homePath();
    if (home.isEmpty()) return {};
    base = home + QStringLiteral("/.config");
  }
  // The result of mkpath is not checked; the item is returned either way.
  QDir().mkpath(base);
  return FolderItem(base);
}

FolderItem TemporaryFolder() { return FolderItem(QDir::tempPath()); }

}  // namespace tl
