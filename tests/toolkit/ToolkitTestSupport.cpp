/*
 * Draws a frame that has no window into offscreen bitmaps, then reads or compares the result. A
 * fake run loop is set for as long as a HeadlessFrame lives, so time moves when the test says so.
 * render() makes a fresh picture on each call, while paint() keeps one context between calls and
 * redraws just the invalid rects. The bitmaps can go to pixelAt() for one colour or to
 * matchesGolden() for comparison with a stored PNG.
 */
#include "tests/toolkit/ToolkitTestSupport.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFontDesc.h"
#include "platform/gui/RunLoop.h"
#include "platform/gui/ViewSnapshot.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit_test {

namespace {

int channelDiff(uint32_t a, uint32_t b)
{
	int worst = 0;
	for (int shift = 0; shift < 32; shift += 8)
		worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
	return worst;
}

} // namespace

void FontEnvironment::SetUp()
{
	CFontDesc arial("Arial", 12);
	const std::string family = arial.getResolvedFamily().getString();
	if (family != "Liberation Sans")
		FAIL() << "\"Arial\" resolves to \"" << family << "\" instead of \"Liberation Sans\"";
}

HeadlessFrame::HeadlessFrame(double width, double height, const CColor& background)
    : frame(new CFrame(CRect(0, 0, width, height)))
{
	// The loop is set before open() so that timers started by the opening frame land on it. The
	// destructor goes the other way round: it closes the frame while the loop is still set.
	RunLoop::set(&loop);
	frame->open(nullptr);
	frame->setBackgroundColor(background);
}

HeadlessFrame::~HeadlessFrame()
{
	frame->close();
	RunLoop::release(&loop);
}

SharedPointer<CBitmap> HeadlessFrame::render() { return renderFrame(frame); }

CBitmap* HeadlessFrame::paint()
{
	const CRect whole = frame->getViewSize();
	std::vector<CRect> rects{whole};
	if (window && window->getWidth() == whole.getWidth() && window->getHeight() == whole.getHeight())
	{
		frame->idle();
		rects = frame->takeInvalidRects();
	}
	else
	{
		window = COffscreenContext::create(CPoint(whole.getWidth(), whole.getHeight()));
		// The whole frame is painted below, so the rects pending until now are dropped; otherwise
		// the next call would paint them again.
		frame->takeInvalidRects();
		if (!window)
			return nullptr;
	}
	window->beginDraw();
	for (const CRect& r : rects)
		frame->platformDrawRect(window, r);
	window->endDraw();
	return window->getBitmap();
}

SharedPointer<CBitmap> renderFrame(CFrame* frame)
{
	const CRect r = frame->getViewSize();
	auto context = COffscreenContext::create(CPoint(r.getWidth(), r.getHeight()));
	if (!context)
		return nullptr;
	context->beginDraw();
	frame->platformDrawRect(context, r);
	context->endDraw();
	// The extra reference keeps the bitmap alive once the context goes at the end of this
	// function.
	return shared(context->getBitmap());
}

void HeadlessFrame::resize(double width, double height)
{
	frame->setSize(width, height);
	render();
}

CMouseEventResult HeadlessFrame::press(CPoint where, int32_t buttons)
{
	clock += 1000; // never a double click
	return frame->platformOnMouseDown(where, CButtonState(buttons), clock);
}

CMouseEventResult HeadlessFrame::move(CPoint where, int32_t buttons)
{
	return frame->platformOnMouseMoved(where, CButtonState(buttons));
}

CMouseEventResult HeadlessFrame::release(CPoint where, int32_t buttons)
{
	return frame->platformOnMouseUp(where, CButtonState(buttons));
}

CColor pixelAt(CBitmap* bitmap, int x, int y)
{
	const uint32_t p = bitmap->getPixel(x, y);
	const uint8_t a = p >> 24;
	// The stored channels are premultiplied by alpha. Adding a / 2 rounds to the nearest value: 64
	// at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 would divide by zero and gives 0.
	auto un = [a](uint32_t c) { return a ? static_cast<uint8_t>((c * 255 + a / 2) / a) : uint8_t(0); };
	return CColor(un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a);
}

::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& goldenDir,
                                         const std::string& name, int tolerance)
{
	if (!bitmap)
		return ::testing::AssertionFailure() << "nothing rendered for " << name;
	const std::string path = goldenDir + "/" + name + ".png";
	if (std::getenv("NB_TOOLKIT_UPDATE_GOLDEN"))
	{
		if (!writeBitmapToPng(bitmap, path))
			return ::testing::AssertionFailure() << "cannot write " << path;
		return ::testing::AssertionSuccess() << "wrote " << path;
	}
	auto golden = readBitmapFromPng(path);
	if (!golden)
		return ::testing::AssertionFailure()
		       << "missing " << path << " (NB_TOOLKIT_UPDATE_GOLDEN=1 writes it)";
	// Must come before the loop, which reads both images by the width and height of one.
	if (golden->getWidth() != bitmap->getWidth() || golden->getHeight() != bitmap->getHeight())
		return ::testing::AssertionFailure() << name << ": size differs from the golden";
	const int w = static_cast<int>(bitmap->getWidth());
	const int h = static_cast<int>(bitmap->getHeight());
	// Up to one pixel in 500 may differ: 8 in an image of 100 x 40, none in one of fewer than 500
	// pixels.
	int different = 0;
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w; ++x)
			if (channelDiff(golden->getPixel(x, y), bitmap->getPixel(x, y)) > tolerance)
				++different;
	// A few edge pixels may round differently on another rasteriser build.
	if (different > w * h / 500)
	{
		writeBitmapToPng(bitmap, name + "-actual.png");
		return ::testing::AssertionFailure() << name << ": " << different << " pixels differ (see " << name
		                                     << "-actual.png in the test's folder)";
	}
	return ::testing::AssertionSuccess();
}

} // namespace toolkit_test
