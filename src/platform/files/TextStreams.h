// Text files, read and written as UTF-8.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

namespace tl {

class AtomicFile;

class TextInputStream {
 public:
  static std::unique_ptr<TextInputStream> open(const QString& path);  // throws IOError

  // One line without its line end; a line ends at LF, CR or CR LF.
  QString ReadLine();
  QString ReadAll();  // the rest of the file, line ends unchanged
  bool EndOfFile();   // the framework's EOF (a C macro name)
  void Close();

 private:
  TextInputStream() = default;
  std::unique_ptr<QFile> file_;
};

class TextOutputStream {
 public:
  // The text replaces the file when the stream closes. Throws IOError.
  static std::unique_ptr<TextOutputStream> create(const QString& path,
                                                  std::function<void(const QString& target)> beforeRename);
  ~TextOutputStream();  // closes; what was written so far is put in place

  void Write(const QString& text);      // throws IOError
  void WriteLine(const QString& text);  // the text and a line feed
  void Close();                         // throws IOError; closing twice does nothing

 private:
  TextOutputStream() = default;
  std::unique_ptr<AtomicFile> out_;
  std::function<void(const QString& target)> beforeRename_;
};

}  // namespace tl
