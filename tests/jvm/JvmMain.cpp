// Every headless JVM test binary makes its JVM once, before its tests.
#include "FakeProgram.h"

namespace {
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment(true));
}
