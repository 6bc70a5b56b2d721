// Every test of this executable runs with a private preferences folder.
#include <QTemporaryDir>
#include <QtGlobal>

namespace {
struct PrivateConfig {
  QTemporaryDir dir;
  PrivateConfig() { qputenv("XDG_CONFIG_HOME", dir.path().toUtf8()); }
};
const PrivateConfig config;
}  // namespace
