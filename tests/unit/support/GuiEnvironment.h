// A GUI application for the whole run of a test program (offscreen unless the caller set a
// platform): fonts, image plug-ins and PDF painting want one.
#pragma once
#include <QGuiApplication>
#include <gtest/gtest.h>

class GuiEnvironment : public ::testing::Environment {
 public:
  explicit GuiEnvironment(const char* programName) : name_(programName) {}

  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name_), nullptr};
    app_ = new QGuiApplication(argc, argv);
  }
  void TearDown() override { delete app_; }

 private:
  const char* name_;
  QGuiApplication* app_ = nullptr;
};
