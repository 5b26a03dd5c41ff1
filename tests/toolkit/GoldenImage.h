#pragma once
// Comparison of a drawn image with a reviewed PNG in tests/toolkit/golden.
// With NB_TOOLKIT_UPDATE_GOLDEN set the image is written there instead.

#include "tests/support/ProgramPath.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include <string>

inline testing::AssertionResult matchesGolden(VSTGUI::CBitmap* image, const std::string& name)
{
	return toolkit_test::matchesGolden(image, test_support::programPath(NB_TOOLKIT_GOLDEN_DIR), name);
}
