// Throughput of every text transformation on a mixed sample text, in bytes of UTF-8 input per
// second. "transform" runs the function on the text as the program holds it (a QString);
// "utf8" adds decoding the UTF-8 input and encoding the result, as a file filter would.
//
//   text_bench [benchmark flags]            sample of TL_TEXT_MB megabytes (default 10)
//   TL_TEXT_FILE=path text_bench ...        the sample read from a file
//   text_bench --write-sample path MB       writes the sample text and exits
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/TextTransforms.h"
#include "text_sample.h"

namespace {

QByteArray g_utf8;
QString g_text;

struct Transform {
  const char* name;
  QString (*apply)(const QString&);
};

QString removeInternational(const QString& text) { return TextTransform::removeInternationalCharacters(text); }

const Transform kTransforms[] = {
    {"TextOnly", TextTransform::textOnly},
    {"AsciiPrintablesOnly", TextTransform::asciiPrintablesOnly},
    {"AsciiPrintablesOnlyCaseBlind", TextTransform::asciiPrintablesOnlyCaseBlind},
    {"RemoveInternationalCharacters", removeInternational},
    {"RemoveExcessWhiteSpace", TextTransform::removeExcessWhiteSpace},
    {"RemoveAllWhiteSpace", TextTransform::removeAllWhiteSpace},
    {"RemoveLineBreaks", TextTransform::removeLineBreaks},
    {"AddLineBreaks", TextTransform::addLineBreaks},
    {"AllUppercase", TextTransform::allUppercase},
    {"AllLowercase", TextTransform::allLowercase},
    {"CapitalizeWords", TextTransform::capitalizeWords},
    {"CapitalizeSentences", TextTransform::capitalizeSentences},
    {"URLEncode", TextTransform::urlEncode},
    {"URLEncodeAll", TextTransform::urlEncodeAll},
    {"EscapeUnixMetaCharacters", TextTransform::escapeUnixMetaCharacters},
};

long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Bytes of UTF-8 input per second, and the page faults of one run (fresh result memory).
class Throughput {
 public:
  explicit Throughput(benchmark::State& state) : state_(state), faults_(minorFaults()) {}
  ~Throughput() {
    state_.SetBytesProcessed(int64_t(state_.iterations()) * g_utf8.size());
    state_.counters["faults"] = benchmark::Counter(double(minorFaults() - faults_) / double(state_.iterations()));
  }

 private:
  benchmark::State& state_;
  long faults_;
};

void transformOnly(benchmark::State& state, QString (*apply)(const QString&)) {
  Throughput throughput(state);
  for (auto _ : state) {
    QString result = apply(g_text);
    benchmark::DoNotOptimize(result.constData());
  }
}

void withUtf8(benchmark::State& state, QString (*apply)(const QString&)) {
  Throughput throughput(state);
  for (auto _ : state) {
    QByteArray result = apply(QString::fromUtf8(g_utf8)).toUtf8();
    benchmark::DoNotOptimize(result.constData());
  }
}

void removeInternationalBytes(benchmark::State& state) {
  Throughput throughput(state);
  for (auto _ : state) {
    QByteArray result = TextTransform::removeInternationalCharacters(g_utf8);
    benchmark::DoNotOptimize(result.constData());
  }
}

// The floor every transformation pays: a fresh result of the input's size, written once.
void copyOnly(benchmark::State& state) {
  Throughput throughput(state);
  for (auto _ : state) {
    QString copy(g_text.constData(), g_text.size());
    benchmark::DoNotOptimize(copy.constData());
  }
}

void decodeOnly(benchmark::State& state) {
  Throughput throughput(state);
  for (auto _ : state) {
    QString text = QString::fromUtf8(g_utf8);
    benchmark::DoNotOptimize(text.constData());
  }
}

bool loadSample() {
  if (const char* path = std::getenv("TL_TEXT_FILE")) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", path);
      return false;
    }
    g_utf8 = file.readAll();
  } else {
    const char* mb = std::getenv("TL_TEXT_MB");
    g_utf8 = mixedSampleText(qsizetype(mb ? std::atof(mb) : 10.0) * 1000 * 1000);
  }
  g_text = QString::fromUtf8(g_utf8);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-sample") == 0) {
    QFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray sample = mixedSampleText(qsizetype(std::atof(argv[3]) * 1000 * 1000));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(sample) != sample.size()) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  if (!loadSample()) return 1;
  for (const Transform& t : kTransforms) {
    benchmark::RegisterBenchmark((std::string("transform/") + t.name).c_str(), transformOnly, t.apply)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("utf8/") + t.name).c_str(), withUtf8, t.apply)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("bytes/RemoveInternationalCharacters", removeInternationalBytes)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("transform/CopyOnly", copyOnly)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("utf8/DecodeOnly", decodeOnly)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
