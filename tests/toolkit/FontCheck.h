#pragma once
// Included by test groups whose pictures hold text: registers the font check
// once per test program.

#include "tests/toolkit/ToolkitTestSupport.h"

namespace toolkit_test {

inline const auto* const fontEnvironment = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

} // namespace toolkit_test
