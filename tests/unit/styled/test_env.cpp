// A GUI application for the whole run: the font database needs one.
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

class GuiApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_styled";
    static char* argv[] = {name, nullptr};
    app_ = new QGuiApplication(argc, argv);
  }
  void TearDown() override { delete app_; }

 private:
  QGuiApplication* app_ = nullptr;
};

const auto* env = ::testing::AddGlobalTestEnvironment(new GuiApplication);

}  // namespace
