// Line-break characters, shell escaping and the URL encoders of the text commands.
#pragma once
#include <QString>

namespace LibraryModule {

QString CR();  // carriage return, code 13
QString LF();  // line feed, code 10

// A backslash before \ " ' $ space < > ( ) { } [ ] ; | ? ` # &, and \n \r \t for line feed,
// carriage return and tab; every other character passes unchanged.
QString EscapeUnixMetaCharacter(const QString& text);

// Percent-encodes the space, %, ", \, the control characters and every code from 123 up, one
// sequence per code point in upper-case hexadecimal ("%E9", "%20AC", "%1F600").
QString URLEncode(const QString& text);
// Percent-encodes every code point ("Ab" gives "%41%62").
QString URLEncodeAll(const QString& text);

}  // namespace LibraryModule
