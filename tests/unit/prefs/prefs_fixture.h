// A private preferences folder for every test, and helpers to read and write its files.
#pragma once
#include "app/Module1.h"
#include "prefs/Library2.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test runs against its own temporary directory, which SetUp sets as XDG_CONFIG_HOME, so the
// preference and scrap files it writes are removed along with tmp.
class PrefsTest : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  // This is captured when the fixture is constructed, before SetUp replaces it, so TearDown can
  // put back the value the test program started with.
  QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");

  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
    // Clears the shared store and the Module1 globals, so a value that one test set or read is
    // never seen by the next.
    Library2::setStore(nullptr);
    Module1::hotkeyflag = Module1::GlobalTextFlag = Module1::saveclips = 0;
    Module1::onlyfrontflag = Module1::toggleflag = Module1::cliplimit = 0;
    Module1::hotkeytext.clear();
  }
  void TearDown() override {
    Library2::setStore(nullptr);
    qputenv("XDG_CONFIG_HOME", oldXdg);
  }

  QString path(const QString& name) const { return tmp.path() + '/' + name; }
  bool present(const QString& name) const { return QFile::exists(path(name)); }
  QByteArray read(const QString& name) const {
    QFile f(path(name));
    // An unopenable file reads as "<missing>", so an expectation of "" means the file exists and
    // is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void write(const QString& name, const QByteArray& bytes) const {
    QFile f(path(name));
    // A failed ASSERT here only returns from write; the calling test goes on and fails later on
    // the file's contents.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // The screen size needs a GUI application; one for the whole test program.
  static void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // Offscreen is used only when no platform was chosen, so the tests run without a display but
    // still follow an explicit choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QApplication keeps referring to argc and argv for as long as it
    // exists.
    static int argc = 1;
    static char name[] = "test_prefs";
    static char* argv[] = {name, nullptr};
    // The application is never deleted, so every later test reuses it through the early return
    // above.
    new QApplication(argc, argv);
  }
};
