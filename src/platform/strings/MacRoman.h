// Text from files made on a classic Mac: Mac OS Roman, unless it is already valid UTF-8.
#pragma once
#include <QByteArray>

namespace tl {

// The UTF-8 form of text bytes read from a Mac file: valid UTF-8 stays as it is, anything else is
// read as Mac OS Roman.
QByteArray utf8FromMacText(const QByteArray& bytes);

}  // namespace tl
