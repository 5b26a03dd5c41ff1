/*
 * Renders drawings offscreen, compares the bitmaps with stored PNG images, and logs the calls a
 * view receives. A test passes a drawing function to renderScene and hands the bitmap to
 * matchesGolden, or reads single pixels with pixelAt. A font check registered at program start
 * runs before the tests, since text metrics affect the images. RecordingView appends each call to
 * a log owned by the test, so several views can share one log and show the order of calls between
 * them.
 */
#include "tests/platform/gui/GuiTestSupport.h"
#include "tests/support/ProgramPath.h"

#include <cstdlib>
#include <sstream>

namespace nbtest {

namespace {

// Every metric and golden image assumes Arial's metric twin; a fallback
// font would shift all of them, so stop at once when it is missing.
class FontEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		CFontDesc arial("Arial", 12);
		const std::string family = arial.getResolvedFamily().getString();
		if (family != "Liberation Sans")
		{
			std::fprintf(stderr,
			             "\n*** \"Arial\" resolves to \"%s\", not \"Liberation Sans\": install "
			             "fonts-liberation. ***\n\n",
			             family.c_str());
			std::fflush(stderr);
			// A fatal failure in a global environment's SetUp keeps GoogleTest from running the
			// tests.
			FAIL() << "\"Arial\" resolves to \"" << family << "\" instead of \"Liberation Sans\"";
		}
	}
};

// Registered during static initialization, ahead of RUN_ALL_TESTS. GoogleTest owns the object and
// deletes it.
const auto* const fontEnvironment = ::testing::AddGlobalTestEnvironment(new FontEnvironment);

} // namespace

SharedPointer<CBitmap> renderScene(const CPoint& size, const std::function<void(CDrawContext&)>& draw)
{
	auto context = COffscreenContext::create(size);
	if (!context)
		return nullptr;
	context->beginDraw();
	draw(*context);
	context->endDraw();
	// Takes a reference of its own, because the context that holds the bitmap goes away on return.
	return shared(context->getBitmap());
}

// Pixels are ARGB with alpha in the top byte and colours multiplied by it. Adding a / 2 rounds to
// nearest: alpha 128 with a stored 64 gives (16320 + 64) / 128 = 128. Alpha 0 yields 0 and avoids
// the division.
CColor pixelAt(CBitmap* bitmap, int x, int y)
{
	const uint32_t p = bitmap->getPixel(x, y);
	const uint8_t a = p >> 24;
	auto un = [a](uint32_t c) { return a ? static_cast<uint8_t>((c * 255 + a / 2) / a) : uint8_t(0); };
	return CColor(un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a);
}

::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& name, int tolerance)
{
	if (!bitmap)
		return ::testing::AssertionFailure() << "nothing rendered for " << name;
	const std::string golden = test_support::programPath(NB_GUI_GOLDEN_DIR).string() + "/" + name + ".png";
	// The presence of the variable counts and not its value, so even "0" rewrites the image.
	if (std::getenv("NB_GUI_UPDATE_GOLDEN"))
	{
		if (!writeBitmapToPng(bitmap, golden))
			return ::testing::AssertionFailure() << "cannot write " << golden;
		return ::testing::AssertionSuccess();
	}
	auto expected = readBitmapFromPng(golden);
	if (!expected)
		return ::testing::AssertionFailure()
		       << "missing golden image " << golden << " (run with NB_GUI_UPDATE_GOLDEN=1 to create it)";
	// Must come before the pixel loop, which uses one set of coordinates for both bitmaps.
	if (expected->getWidth() != bitmap->getWidth() || expected->getHeight() != bitmap->getHeight())
		return ::testing::AssertionFailure()
		       << name << ": size " << bitmap->getWidth() << "x" << bitmap->getHeight() << ", golden "
		       << expected->getWidth() << "x" << expected->getHeight();
	int bad = 0, worst = 0, firstX = -1, firstY = -1;
	for (int y = 0; y < bitmap->getHeight(); ++y)
	{
		for (int x = 0; x < bitmap->getWidth(); ++x)
		{
			const uint32_t a = bitmap->getPixel(x, y), b = expected->getPixel(x, y);
			int diff = 0;
			// The largest difference over the four stored bytes, alpha included, before any
			// unpremultiplying. With tolerance 8, 0x80 against 0x89 differs by 9 and counts as
			// bad.
			for (int shift = 0; shift < 32; shift += 8)
				diff = std::max(diff, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
			if (diff > tolerance)
			{
				if (bad++ == 0)
				{
					firstX = x;
					firstY = y;
				}
			}
			worst = std::max(worst, diff);
		}
	}
	if (bad == 0)
		return ::testing::AssertionSuccess();
	// A relative name, so the image lands in the working directory and the golden stays untouched.
	const std::string actual = name + ".actual.png";
	writeBitmapToPng(bitmap, actual);
	return ::testing::AssertionFailure()
	       << name << ": " << bad << " pixels differ by more than " << tolerance << " (worst " << worst
	       << ", first at " << firstX << "," << firstY << "); this run's image is " << actual;
}

// Position, buttons and log entry are stored before onDown runs, so the callback can inspect them.
// It can also still change downResult, which is read afterwards.
CMouseEventResult RecordingView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	lastWhere = where;
	lastButtons = buttons;
	record(buttons.isDoubleClick() ? "down2" : "down");
	if (onDown)
		onDown();
	return downResult;
}

// lastButtons is left alone here and keeps the state of the last press.
CMouseEventResult RecordingView::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	lastWhere = where;
	record("up");
	return kMouseEventHandled;
}

CMouseEventResult RecordingView::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	lastWhere = where;
	record("moved");
	return kMouseEventHandled;
}

CMouseEventResult RecordingView::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
	record("entered");
	return kMouseEventHandled;
}

CMouseEventResult RecordingView::onMouseExited(CPoint& where, const CButtonState& buttons)
{
	record("exited");
	return kMouseEventHandled;
}

bool RecordingView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                            const CButtonState& buttons)
{
	lastWhere = where;
	std::ostringstream s;
	// The distance becomes part of the entry in default stream format: 1.0 logs "wheel1" and -0.5
	// logs "wheel-0.5".
	s << "wheel" << distance;
	record(s.str());
	return wheelResult;
}

int32_t RecordingView::onKeyDown(VstKeyCode& key)
{
	record("key");
	return keyResult;
}

// Has its own result and log entry, so a test can tell which of the two key passes reached the
// view and let just one of them consume the key.
int32_t RecordingView::onKeyDownAfterView(VstKeyCode& key)
{
	record("keyAfter");
	return afterViewKeyResult;
}

} // namespace nbtest
