// The file kinds the program knows by name: its own saved-clipboard document, the desktop's
// clipping kinds, a catch-all for any file and a few kinds nothing names. Built once at start-up.
#pragma once
#include "platform/files/FileTypeRegistry.h"

namespace FileTypes {

extern tl::FileType pText;
extern tl::FileType pSavedClipboard;
extern tl::FileType pFilepath;
extern tl::FileType pFolderpath;
extern tl::FileType pTextclipping;
extern tl::FileType pPictclipping;
extern tl::FileType pSoundclipping;
extern tl::FileType pInternetshortcut;
extern tl::FileType pFileJpeg;
extern tl::FileType pFilePng;

// Fills every entry and registers it with the files layer under its name.
void Initialize();

}  // namespace FileTypes
