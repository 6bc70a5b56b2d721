// The find index: one entry per clipboard window (title, the character 255, plain text, type label).
#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// An entry is one text; the plain text part is kept as the captured UTF-8 bytes (shared with the
// clipboard's own data) so that a large clipboard is not held twice.
class FindEntry {
 public:
  FindEntry() = default;
  explicit FindEntry(const QString& title) : title_(title), started_(true) {}

  void appendText(const QByteArray& utf8) { text_ += utf8; }
  void appendLabel(const QString& label) { label_ += label; }

  bool isEmpty() const { return !started_ && text_.isEmpty() && label_.isEmpty(); }
  // The part before the first character 255.
  QString titlePart() const;
  // The whole entry as one text.
  QString text() const;
  // Case-blind search of the whole entry.
  bool contains(const QString& needle) const;

 private:
  QString title_;
  bool started_ = false;  // the title and the character 255 are there
  QByteArray text_;
  QString label_;
};

using FindIndexList = std::vector<FindEntry>;
