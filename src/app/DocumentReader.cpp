/*
 * Turns an imported file into clipboard content. read first refuses a special file, then fills in
 * missing creator and type codes from the file's bytes or its content type, lets choose pick a
 * branch and has readBranch read the file that way. Clippings come from named resources of the
 * resource fork, a saved clipboard from its parsed records, a picture through the picture layer
 * and a text file through textOfLines. Any other file, and any file while Option is down, becomes
 * its shell path as text. The chosen branch is stored in the result so callers can tell how the
 * file was read.
 */
#include "app/DocumentReader.h"

#include <QFile>
#include <QStringDecoder>
#include <initializer_list>
#include <sys/stat.h>

#include "capture/SavedClipboard.h"
#include "capture/SavedClipboardHeader.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/ContentType.h"
#include "platform/files/IOError.h"
#include "platform/files/ResourceFork.h"
#include "platform/picture/Picture.h"
#include "platform/strings/MacRoman.h"
#include "platform/strings/Strings.h"

namespace DocumentReader {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// Codes and endings match whatever their letter case, so "jpeg" and ".JPG" match too.
bool is(const QString& code, const char* literal) { return tl::equalsNoCase(code, QLatin1String(literal)); }

struct PictureTest {
  const char* type;
  const char* ending;
};
// Tried in order by choose. PICT has no name ending, so only its type code can pick it, and a code
// must match all four characters, so "PDF " needs its trailing space.
constexpr PictureTest kPictureTests[] = {{"PICT", nullptr}, {"JPEG", ".jpg"}, {"PNGf", ".png"}, {"8BPS", ".psd"},
                                         {"TIFF", ".tif"},  {"PDF ", ".pdf"}, {"GIFf", ".gif"}};

// Reads the whole data fork in one call and closes the stream before returning the bytes.
QByteArray readAll(const tl::FolderItem& file) {
  const std::unique_ptr<tl::BinaryStream> in = file.OpenAsBinaryFile();
  QByteArray bytes = in->Read(in->Length());
  in->Close();
  return bytes;
}

// Adds one flavour per requested type, in the order given, each from the resource of that type
// numbered 256.
Content resources(const tl::FolderItem& file, std::initializer_list<const char*> types) {
  const std::unique_ptr<tl::ResourceFork> fork = file.OpenResourceFork();
  Content content;
  for (const char* type : types) {
    const QString code = QString::fromLatin1(type);
    // A missing resource gives empty data, added like any other. Text made on a Mac is Mac OS Roman.
    QByteArray data = fork->GetResource(code, 256);
    // Only TEXT is converted; styl and the other resources stay as raw bytes.
    if (code == QLatin1String("TEXT")) data = tl::utf8FromMacText(data);
    content.flavours.push_back(clipdata{code, std::move(data)});
  }
  fork->Close();
  return content;
}

// A Text content with no flavours; read sets its branch afterwards.
Content text(const QString& text) {
  Content content;
  content.kind = Content::Text;
  content.text = text;
  return content;
}

// Refuses what exists but is neither a regular file nor a folder; a missing file goes on to be
// read as before.
void refuseSpecialFile(const tl::FolderItem& file) {
  struct stat st {};
  // Any stat failure, not only a missing file, skips the check and leaves the failure to the later
  // read.
  if (::stat(QFile::encodeName(file.AbsolutePath()).constData(), &st) != 0) return;
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    throw NotAFileOrFolder(QStringLiteral("%1 is not a file or a folder").arg(file.AbsolutePath()));
}

Content readBranch(const tl::FolderItem& file, Branch branch);

// Decodes in one stateless pass. A byte-order mark at the start is kept as a character rather than
// skipped, which is why textOfLines strips it first. On an invalid sequence it returns false, but
// *decoded is still filled.
bool validUtf8(const QByteArray& bytes, QString* decoded) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  *decoded = utf8(bytes);
  return !utf8.hasError();
}

}  // namespace

// Option beats every code. The saved-clipboard test needs both codes, and the clipping types count
// only under creator drag or MACS. The picture tests come before TEXT, so a file named "photo.JPG"
// with type "TEXT" reads as Picture.
Branch choose(bool optionDown, const QString& creator, const QString& type, const QString& name) {
  if (optionDown) return Branch::ShellPath;
  if (is(creator, "ZQ9J") && is(type, "WMPL")) return Branch::SavedClipboard;
  if (is(creator, "drag") || is(creator, "MACS")) {
    if (is(type, "ilht")) return Branch::InternetLocation;
    if (is(type, "clpt")) return Branch::TextClipping;
    if (is(type, "clpp")) return Branch::PictureClipping;
    if (is(type, "clps")) return Branch::SoundClipping;
  }
  // A name shorter than four characters is returned whole and then matches no ending.
  const QString ending = name.right(4);
  for (const PictureTest& t : kPictureTests)
    if (is(type, t.type) || (t.ending && is(ending, t.ending))) return Branch::Picture;
  if (is(type, "TEXT")) return Branch::Text;
  return Branch::ShellPath;
}

Content read(const tl::FolderItem& file, bool optionDown) {
  refuseSpecialFile(file);
  QString creator = file.MacCreator();
  QString type = file.MacType();
  // A file without codes: a saved clipboard that lost its sidecar is told by its own bytes, any
  // other file by its content type.
  if (!optionDown && creator.isEmpty() && type.isEmpty()) {
    if (SavedClipboard::looksLikeDocument(file)) {
      creator = QStringLiteral("ZQ9J");
      type = QStringLiteral("WMPL");
    } else {
      // Creator stays empty here, so this code can only lead to Picture, Text or ShellPath.
      type = tl::typeCodeFromContent(file);
    }
  }
  const Branch branch = choose(optionDown, creator, type, file.Name());
  // If readBranch throws, nothing is returned and the branch is never stored.
  Content content = readBranch(file, branch);
  content.branch = branch;
  return content;
}

namespace {

Content readBranch(const tl::FolderItem& file, Branch branch) {
  switch (branch) {
    case Branch::ShellPath:
      return text(file.ShellPath());
    case Branch::SavedClipboard: {
      SavedClipboard::Contents saved = SavedClipboard::read(readAll(file));
      // A damaged file that still yields some flavours is accepted with damaged set. Only one with
      // no whole record throws.
      if (saved.damaged && saved.flavours.empty())
        throw tl::IOError(QStringLiteral("%1 is damaged: no record in it is whole").arg(file.AbsolutePath()),
                          QStringLiteral("it is damaged"));
      Content content;
      content.flavours = std::move(saved.flavours);
      content.damaged = saved.damaged;
      return content;
    }
    case Branch::InternetLocation:
      return resources(file, {"TEXT"});
    case Branch::TextClipping:
      // The flavours list holds styl before TEXT.
      return resources(file, {"styl", "TEXT"});
    case Branch::PictureClipping:
      return resources(file, {"PICT"});
    case Branch::SoundClipping:
      return resources(file, {"snd "});
    case Branch::Picture: {
      const tl::Picture picture = tl::openAsPicture(file);
      // The type code or the name ending said picture, but the picture layer gave a null picture.
      if (picture.isNull())
        throw tl::IOError(QStringLiteral("%1 is not a picture").arg(file.AbsolutePath()),
                          QStringLiteral("it is not a picture that can be read"));
      Content content;
      content.kind = Content::Picture;
      content.picture = picture.image();
      return content;
    }
    case Branch::Text:
      return text(textOfLines(readAll(file)));
  }
  // Reached only for a value outside the enum; it falls back to the shell path as ShellPath does.
  return text(file.ShellPath());
}

}  // namespace

QString textOfLines(const QByteArray& file) {
  QByteArray bytes = file;
  // Neither path below sees the mark. A file holding only the mark returns an empty string, with
  // no CR.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  if (bytes.isEmpty()) return {};

  QString whole;
  // The whole file is valid UTF-8, so it needs only one decode.
  if (validUtf8(bytes, &whole)) {
    // Line ends are ASCII, so a valid file has only valid lines: convert the line ends in place.
    QString out;
    // The extra one leaves room for the CR that may be added at the end.
    out.reserve(whole.size() + 1);
    for (qsizetype i = 0; i < whole.size(); ++i) {
      const QChar c = whole[i];
      if (c == QLatin1Char(CR) || c == QLatin1Char(LF)) {
        out += QLatin1Char(CR);
        // Only a CR looks ahead, so CR LF gives one CR while LF CR gives two. For example,
        // "a\r\nb\n" becomes "a\rb\r".
        if (c == QLatin1Char(CR) && i + 1 < whole.size() && whole[i + 1] == QLatin1Char(LF)) ++i;
      } else {
        out += c;
      }
    }
    // A last line without an end still gets its CR; a file already ending in CR or LF gets no
    // extra one.
    if (!out.endsWith(QLatin1Char(CR))) out += QLatin1Char(CR);
    return out;
  }

  // Each line is decoded on its own, so one bad line falls back to Latin-1 without spoiling the
  // others. For example, the bytes "ok\n\xE9\n" give "ok\r" and then "é\r".
  QString out;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != CR && bytes[end] != LF) ++end;
    const QByteArray line = bytes.mid(start, end - start);
    QString decoded;
    out += validUtf8(line, &decoded) ? decoded : QString::fromLatin1(line);
    out += QLatin1Char(CR);
    // CR LF is skipped as one end. Because start moves past the end byte and the loop stops at the
    // size, a file that ends in an end byte gets no empty line after it.
    if (end < bytes.size() && bytes[end] == CR && end + 1 < bytes.size() && bytes[end + 1] == LF) ++end;
    start = end + 1;
  }
  return out;
}

}  // namespace DocumentReader
