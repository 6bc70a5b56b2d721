// The font database wants a GUI application.
#include "support/GuiEnvironment.h"

namespace {
const auto* env = ::testing::AddGlobalTestEnvironment(new GuiEnvironment("test_styled"));
}
