// Polls a key-combination reader at a fixed interval and prints each key text as one JSON line:
// {"poll": n, "text": "...", "key": "..."}.  Usage: tl_keyprobe [interval-ms [polls]]
#include "capture/keypress.h"

#include <QList>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string json(const QString& s) {
  std::string out = "\"";
  for (const uint u : s.toUcs4()) {
    const char32_t c = u;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += QString::fromUcs4(&c, 1).toStdString();
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const int intervalMs = argc > 1 ? std::atoi(argv[1]) : 200;
  const long polls = argc > 2 ? std::atol(argv[2]) : -1;
  keypress reader;
  reader.init();
  auto next = std::chrono::steady_clock::now();
  for (long n = 0; polls < 0 || n < polls; ++n) {
    reader.poll();
    std::printf("{\"poll\": %ld, \"text\": %s, \"key\": %s}\n", n, json(reader.CharKeyCode).c_str(),
                json(reader.KeyPress).c_str());
    std::fflush(stdout);
    next += std::chrono::milliseconds(intervalMs);
    std::this_thread::sleep_until(next);
  }
  return 0;
}
