// The main function of the benchmarks that use the program's libraries: a Qt application (on the
// offscreen platform unless QT_QPA_PLATFORM names another), then the benchmarks.
#pragma once
#include <benchmark/benchmark.h>

#include <QGuiApplication>

inline int runBenchmarksWithQt(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
