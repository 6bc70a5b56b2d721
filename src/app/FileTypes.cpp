/*
 * Holds the program's file-type entries and fills them at start-up. Initialize builds each entry
 * from its name, extensions and Mac codes and registers it with tl::FileTypeRegistry. It must run
 * before any code uses an entry, since until then each one is a default tl::FileType.
 */
#include "app/FileTypes.h"

namespace FileTypes {

tl::FileType pText;
tl::FileType pSavedClipboard;
tl::FileType pFilepath;
tl::FileType pFolderpath;
tl::FileType pTextclipping;
tl::FileType pPictclipping;
tl::FileType pSoundclipping;
tl::FileType pInternetshortcut;
tl::FileType pFileJpeg;
tl::FileType pFilePng;

namespace {

void build(tl::FileType& entry, const char* name, const char* extensions, const char* macType, const char* macCreator) {
  // The entry is reset first, so a field set on an earlier call does not survive; add is called
  // again on every call.
  entry = tl::FileType();
  entry.Name = QString::fromLatin1(name);
  entry.Extensions = QString::fromLatin1(extensions);
  entry.MacType = QString::fromLatin1(macType);
  entry.MacCreator = QString::fromLatin1(macCreator);
  tl::FileTypeRegistry::add(entry);
}

}  // namespace

void Initialize() {
  build(pText, "text", "", "TEXT", "R*ch");
  build(pSavedClipboard, "Saved Clipboard", ".clp", "WMPL", "ZQ9J");
  build(pFilepath, "filepath", "", "????", "????");
  build(pFolderpath, "folderpath", "", "fold", "????");
  build(pTextclipping, "textclipping", "", "clpt", "drag");
  build(pPictclipping, "pictclipping", "", "clpp", "drag");
  build(pSoundclipping, "soundclipping", "", "clps", "drag");
  build(pInternetshortcut, "internetshortcut", "", "ilht", "drag");
  // These JPEG and PNG entries use the same type codes and endings that DocumentReader's choose
  // tests for pictures.
  build(pFileJpeg, "file/jpeg", ".jpg", "JPEG", "????");
  build(pFilePng, "file/png", ".png", "PNGf", "????");
}

}  // namespace FileTypes
