/*
 * Builds the resource lists of text, picture and sound clippings and writes them, along with
 * internet shortcuts, to files. Numbers go out big-endian through putLong and putShort. Each
 * clipping starts with a drag index record that names its data types. The exports first call a
 * builder, then write its result with the matching file kind.
 */
#include "capture/Clippings.h"

#include "platform/files/BinaryStream.h"
#include "platform/files/FourCharCode.h"
#include "platform/files/ResourceFork.h"
#include "platform/files/TextStreams.h"
#include "prefs/Library2.h"

namespace Clippings {

namespace {

const QByteArray kZero(1, '\0');

void putLong(QByteArray& out, uint32_t v) {
  // Most significant byte first: 256 gives 00 00 01 00, because char keeps only the low eight bits
  // of each shifted value.
  for (int shift = 24; shift >= 0; shift -= 8) out.append(char(v >> shift));
}

void putShort(QByteArray& out, uint16_t v) {
  out.append(char(v >> 8));
  out.append(char(v));
}

}  // namespace

QByteArray dragRecord(const QStringList& types) {
  QByteArray out;
  putLong(out, 1);
  putLong(out, 4);
  out += Library2::fill(kZero, 4);
  // The count is the number of types passed in, so the index holds one entry for each type the
  // caller names.
  putLong(out, uint32_t(types.size()));
  for (const QString& type : types) {
    out += tl::fourCharBytes(type);
    putLong(out, kDataID);
    out += Library2::fill(kZero, 8);
  }
  return out;
}

QByteArray defaultStyle() {
  QByteArray out;
  putShort(out, 1);   // style runs
  putLong(out, 0);    // the run's first character
  putShort(out, 12);  // line height
  putShort(out, 9);   // ascent
  putShort(out, 4);   // font family: Monaco
  out += Library2::fill(kZero, 2);  // face plain, filler
  putShort(out, 9);   // size
  out += Library2::fill(kZero, 6);  // black
  return out;
}

std::vector<Resource> textClipping(const QByteArray& text, const std::optional<QByteArray>& styl) {
  return {{QStringLiteral("drag"), kDragID, dragRecord({QStringLiteral("styl"), QStringLiteral("TEXT")})},
          {QStringLiteral("TEXT"), kDataID, text},
          {QStringLiteral("styl"), kDataID, styl ? *styl : defaultStyle()}};
}

std::vector<Resource> pictureClipping(const QByteArray& pict) {
  return {{QStringLiteral("drag"), kDragID, dragRecord({QStringLiteral("PICT")})}, {QStringLiteral("PICT"), kDataID, pict}};
}

std::vector<Resource> soundClipping(const QByteArray& snd) {
  return {{QStringLiteral("drag"), kDragID, dragRecord({QStringLiteral("snd ")})}, {QStringLiteral("snd "), kDataID, snd}};
}

void write(const tl::FolderItem& file, const QString& kind, const std::vector<Resource>& resources) {
  // An empty data file that shows with its kind's codes from the start.
  file.CreateBinaryFile(kind)->Close();
  // The unique_ptr releases the fork when the function ends, including when an AddResource call
  // throws before Close is reached.
  const std::unique_ptr<tl::ResourceFork> fork = file.CreateResourceFork(kind);
  for (const Resource& r : resources) fork->AddResource(r.data, r.type, r.id, QString());
  fork->Close();
}

void writeInternetShortcut(const tl::FolderItem& file, const QString& text) {
  const std::unique_ptr<tl::TextOutputStream> out = file.CreateTextFile();
  out->WriteLine(QStringLiteral("[InternetShortcut]"));
  out->WriteLine(QStringLiteral("URL=") + text);
  out->Close();
}

}  // namespace Clippings
