// Painting text into PDFs and the image plug-ins want a GUI application.
#include "support/GuiEnvironment.h"

namespace {
const auto* env = ::testing::AddGlobalTestEnvironment(new GuiEnvironment("test_picture"));
}
