#pragma once
// The shared toolkit test helpers on the buttons' dark background, with
// pictures compared against golden/ (NB_TOOLKIT_UPDATE_GOLDEN=1 writes them
// anew).

#include "tests/support/ProgramPath.h"
#include "tests/toolkit/FontCheck.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include <string>

namespace buttons_test {

using namespace VSTGUI;
using toolkit_test::pixelAt;
using toolkit_test::RecordingListener;

class HeadlessFrame : public toolkit_test::HeadlessFrame
{
public:
	HeadlessFrame(double width, double height)
	    : toolkit_test::HeadlessFrame(width, height, CColor(40, 44, 52, 255))
	{}
};

inline ::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& name, int tolerance = 8)
{
	return toolkit_test::matchesGolden(bitmap, test_support::programPath(NB_BUTTONS_GOLDEN_DIR), name,
	                                   tolerance);
}

} // namespace buttons_test
