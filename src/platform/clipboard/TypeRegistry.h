// The file that gives every other X11 data target a lasting four-character code.
// One line per target: the code (four Latin-1 characters), a tab, the target name (UTF-8).
// Unreadable lines are skipped; lines whose code is wider than Latin-1 are said once on stderr.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

namespace tl {

class TypeRegistry {
public:
  explicit TypeRegistry(QString filePath);

  // The target's code, assigned (and the file saved) when the target is new. Thread-safe.
  QString codeFor(const QString& target);
  QStringList codesFor(const QStringList& targets);
  // The target registered under `code` (case-blind), empty when unknown.
  QString targetFor(const QString& code) const;
  int size() const;

  // A code for `target` that is not taken: derived from the target's name, varied until free.
  static QString proposeCode(const QString& target, const std::function<bool(const QString&)>& taken);

private:
  void load();
  bool save() const;
  bool codeTaken(const QString& code) const;
  QString assign(const QString& target, bool& added);

  QString path_;
  mutable std::mutex mutex_;
  QStringList order_;                  // targets in file order
  QHash<QString, QString> codeOf_;     // target -> code
  QHash<QString, QString> targetOf_;   // folded code -> target
};

}  // namespace tl
