// Loading and rewriting the preferences file, with its marker file beside it.
#include "prefs/PreferencesItem.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/IOError.h"
#include "prefs/PrefFileFormat.h"

namespace {

const QString kMarkerSuffix = QStringLiteral(".lock");

// The empty marker file beside the preferences file, present while it is read or written.
tl::FolderItem createMarker(const tl::FolderItem& folder, const QString& fileName) {
  // The marker is the preferences file name plus ".lock", in the same folder, written empty
  // through the atomic writer.
  const tl::FolderItem marker = folder.Child(fileName + kMarkerSuffix);
  if (!marker) throw tl::IOError(QStringLiteral("no preferences folder"));
  tl::writeFileAtomically(marker.AbsolutePath(), QByteArray());
  return marker;
}

}  // namespace

void PreferencesItem::InitPrefFile(const QString& fileName) {
  const tl::FolderItem folder = tl::PreferencesFolder();
  if (!folder) throw tl::IOError(QStringLiteral("no preferences folder"));
  const tl::FolderItem marker = createMarker(folder, fileName);

  prefFile = folder.Child(fileName);
  if (!prefFile) throw tl::IOError(QStringLiteral("no preferences file name"));
  // A first run creates an empty file. The type "pref" is set only then, so an existing file keeps
  // its own type.
  if (!prefFile.Exists()) {
    tl::writeFileAtomically(prefFile.AbsolutePath(), QByteArray());
    prefFile.setMacType(QStringLiteral("pref"));
  }
  // Kept so that WritePrefFile can put them back on the replaced file.
  MacType = prefFile.MacType();
  MacCreator = prefFile.MacCreator();
  invisible = !prefFile.Visible();

  QByteArray bytes;
  {
    // The stream is scoped so it is released before the marker is deleted.
    const std::unique_ptr<tl::BinaryStream> in = prefFile.OpenAsBinaryFile();
    bytes = in->Read(in->Length());
  }

  const QList<QByteArray> fields = PrefFileFormat::splitFields(bytes);
  // Fields pair up as name then value, and an odd last field becomes a name with an empty value.
  // Example: a file holding one name and one value, each followed by a carriage return, splits
  // into three fields, the last of them empty. That empty field adds an entry with an empty name,
  // which WritePrefFile skips.
  for (qsizetype i = 0; i < fields.size(); i += 2) {
    prefNames.append(PrefFileFormat::storedText(decode(fields[i])));
    prefItems.append(i + 1 < fields.size() ? PrefFileFormat::storedText(decode(fields[i + 1])) : QString());
  }
  marker.Delete();
}

void PreferencesItem::WritePrefFile() {
  if (!prefFile) throw tl::IOError(QStringLiteral("the preferences file was never opened"));
  const tl::FolderItem marker = createMarker(prefFile.Parent(), prefFile.Name());

  QByteArray bytes;
  for (qsizetype i = 1; i < prefNames.size(); ++i) {
    // Empty names are skipped, so entries made from a trailing empty field never reach the file.
    if (prefNames[i].isEmpty()) continue;
    bytes += encode(PrefFileFormat::storedBytes(prefNames[i]));
    bytes += PrefFileFormat::kFieldEnd;
    bytes += encode(PrefFileFormat::storedBytes(prefItems[i]));
    bytes += PrefFileFormat::kFieldEnd;
  }
  // The new contents replace the old file in one rename: a failure leaves the old file whole.
  tl::writeFileAtomically(prefFile.AbsolutePath(), bytes);

  prefFile.setMacCreator(MacCreator);
  prefFile.setMacType(MacType);
  prefFile.setVisible(!invisible);
  marker.Delete();
}
