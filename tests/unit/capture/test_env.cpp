// The test program's environment: a widget application (the image plug-ins and the file dialogs
// want one), a private preferences folder and the program's file kinds.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/FileTypes.h"

namespace {

class CaptureEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    static int argc = 1;
    static char name[] = "test_capture";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    FileTypes::Initialize();
  }
  void TearDown() override { delete app_; }

 private:
  QTemporaryDir config_;
  QApplication* app_ = nullptr;
};

const auto* env = ::testing::AddGlobalTestEnvironment(new CaptureEnvironment);

}  // namespace
