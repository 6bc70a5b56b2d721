// Everything of the files layer in one include.
#pragma once
#include "platform/files/AtomicFile.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/FileTypeRegistry.h"
#include "platform/files/FolderItem.h"
#include "platform/files/IOError.h"
#include "platform/files/ResourceFork.h"
#include "platform/files/TextStreams.h"
