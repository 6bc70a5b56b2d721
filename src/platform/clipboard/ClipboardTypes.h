// Four-character flavour codes and the X11 selection targets they travel under.
//
// Fixed table (code: targets served, first one also read):
//   "TEXT" UTF-8 text: UTF8_STRING, text/plain;charset=utf-8, text/plain, STRING (Latin-1), TEXT;
//          read from the best of these present (COMPOUND_TEXT as a last resort)
//   "HTML" text/html          "RTF " text/rtf          "utxt" text/plain;charset=utf-16
//   "PNGf" image/png          "JPEG" image/jpeg        "GIFf" image/gif
//   "TIFF" image/tiff         "BMP " image/bmp         "PICT" image/x-pict
//   "styl" application/x-tamberlocke-styl              "snd " application/x-tamberlocke-snd
//   "url " text/uri-list (file managers and browsers)
//   "gcpf" x-special/gnome-copied-files (GNOME-style file managers: copy or cut plus URIs)
//   "mozu" text/x-moz-url (browsers: URL and title, UTF-16)
// Any other data target gets a code from the registry file "Tamberlocke Types" in the preferences
// folder. A code known nowhere is served as application/x-tamberlocke-type-<code, %-escaped>.
#pragma once
#include <QString>
#include <QStringList>

namespace tl {

class TypeRegistry;

class ClipboardTypes {
public:
  // X11 targets that serve flavour `code` (case-blind), in the order they are offered.
  static QStringList targetsFor(const QString& code);
  // Code of a data target; empty for protocol targets, which are never read.
  static QString codeFor(const QString& target);
  // codeFor for several targets, saving the registry once.
  static QStringList codesFor(const QStringList& targets);

  // TARGETS TIMESTAMP MULTIPLE DELETE INCR SAVE_TARGETS INSERT_* application/x-qt-image
  static bool isProtocolTarget(const QString& target);
  // Preference among the targets read into "TEXT" (0 is best), -1 for other targets.
  static int textTargetRank(const QString& target);
  // The flavour is a picture (its target is image/*).
  static bool isPictureCode(const QString& code);
  // MIME type of a picture flavour ("image/png"), empty for other flavours.
  static QString pictureMimeType(const QString& code);

  // The fixed table alone: empty / false when `code` or `target` is not in it.
  static QString fixedCodeFor(const QString& target);
  static QStringList fixedTargetsFor(const QString& code);
  static bool isFixedCode(const QString& code);

  // application/x-tamberlocke-type-<code> and back (empty when `target` is not of that form).
  static QString privateTargetFor(const QString& code);
  static QString codeFromPrivateTarget(const QString& target);

  // The registry in the preferences folder ($XDG_CONFIG_HOME or ~/.config), opened on first use.
  static TypeRegistry& registry();
  static QString registryPath();
};

}  // namespace tl
