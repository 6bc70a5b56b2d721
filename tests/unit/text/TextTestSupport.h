// Shared helpers of the text tests: readable literals, a seeded random text source and the
// command steps carried out literally, pass by pass, for the differential tests.
#pragma once
#include <QByteArray>
#include <QString>
#include <ostream>
#include <random>

inline QString u8(const char* utf8) { return QString::fromUtf8(utf8); }

// Code points of a text, for failure messages that show invisible characters.
std::string describe(const QString& text);
std::string describe(const QByteArray& bytes);

// Readable failure messages for QString and QByteArray values.
inline void PrintTo(const QString& text, std::ostream* os) { *os << describe(text); }
inline void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << describe(bytes); }

// Random texts built from runs of the characters the commands care about.
class RandomText {
 public:
  explicit RandomText(unsigned seed) : rng_(seed) {}
  QString text(int maxPieces = 40);
  QByteArray bytes(int maxPieces = 40);  // UTF-8 mixed with stray and broken sequences
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  char32_t character();
  std::mt19937 rng_;
};

// The steps of each command exactly as written: repeated replace-all passes over the whole text.
namespace literal {
QString removeExcessWhiteSpace(QString text);
QString removeAllWhiteSpace(QString text);
QString removeLineBreaks(QString text);
QString addLineBreaks(QString text);
QString capitalizeSentences(const QString& source);
QString urlEncode(const QString& text);
QString urlEncodeAll(const QString& text);
QString escapeUnixMetaCharacter(QString text);
QByteArray asciiPrintablesOnlyBytes(QByteArray utf8);  // menu form: byte-exact removals
QString asciiPrintablesOnlyCaseBlind(QString text);    // global form: the text replacement
QByteArray removeInternationalCharacters(QByteArray utf8);
}  // namespace literal

inline constexpr int kDifferentialCases = 4000;
