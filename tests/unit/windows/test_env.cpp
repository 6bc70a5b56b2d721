// The test program's environment: a widget application on the offscreen platform, the program's
// application object, a private preferences folder and a recorded keyboard for the monitor.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../keyboard/FakeKeyboard.h"
#include "app/App.h"
#include "app/Module1.h"

namespace {

class WindowsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    static int argc = 1;
    static char name[] = "test_windows";
    static char* argv[] = {name, nullptr};
    qapp_ = new QApplication(argc, argv);
    tl::KeyState::setLive(&keyboard_);
    tl::KeyLayout::setLive(&keyboard_);
    app_ = new App;
    // A capture pass then only re-arms the monitor: it opens no clipboard windows in these tests.
    Module1::onlyfrontflag = 1;
    Module1::toggleflag = 0;
  }
  void TearDown() override {
    delete app_;
    delete qapp_;
  }

 private:
  QTemporaryDir config_;
  FakeKeyboard keyboard_;
  QApplication* qapp_ = nullptr;
  App* app_ = nullptr;
};

const auto* env = ::testing::AddGlobalTestEnvironment(new WindowsEnvironment);

}  // namespace
