/*
 * Lets range controls be drawn and timed without a window. The frame paints into an offscreen
 * bitmap, from which single pixels are read back as plain colours, while timers run on the
 * fixture's own loop. The artwork gives the tests known shapes, a named layer and a gradient to
 * find there.
 */
#include "RangesTestSupport.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/RunLoop.h"

namespace ranges_test {

HeadlessFrame::HeadlessFrame(double width, double height) : frame(new CFrame(CRect(0, 0, width, height)))
{
	// The fake loop is set before the frame opens and released only after it has closed, so
	// nothing in the frame meets another loop.
	RunLoop::set(&loop);
	frame->open(nullptr);
	frame->setBackgroundColor(kWhiteCColor);
}

HeadlessFrame::~HeadlessFrame()
{
	frame->close();
	RunLoop::release(&loop);
}

SharedPointer<CBitmap> HeadlessFrame::render()
{
	const CRect r = frame->getViewSize();
	auto context = COffscreenContext::create(CPoint(r.getWidth(), r.getHeight()));
	context->beginDraw();
	frame->platformDrawRect(context, r);
	context->endDraw();
	return shared(context->getBitmap());
}

CColor pixelAt(CBitmap* bitmap, int x, int y)
{
	const uint32_t p = bitmap->getPixel(x, y);
	const uint8_t a = p >> 24;
	// Rounds to nearest: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0
	// instead of a division by zero.
	auto un = [a](uint32_t c) { return a ? static_cast<uint8_t>((c * 255 + a / 2) / a) : uint8_t(0); };
	return CColor(un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a);
}

void TestArtwork::buildPaths(CDrawContext* context)
{
	if (isBuilt())
		return;
	++builds;
	CGraphicsPath* disc = context->createGraphicsPath();
	addSVGEllipse(disc, 50, 50, 50, 50);
	addPath(disc, CColor::fromRGBA(0x0000FFFF));
	CGraphicsPath* dot = context->createGraphicsPath();
	addSVGPath(dot, "M 45 45 L 55 45 L 55 55 L 45 55 Z ");
	addPath(dot, CColor::fromRGBA(0xFF0000FF), "DOT");
	// This path only serves to create the gradient and is dropped again; the bar finds the
	// gradient by its name.
	CGraphicsPath* scratch = context->createGraphicsPath();
	addGradient(scratch->createGradient(0, 1, CColor(0, 0, 0, 255), CColor(255, 255, 255, 255)), "shade", 0, 100, 0, 0,
	            QVMatrix());
	scratch->forget();
	CGraphicsPath* bar = context->createGraphicsPath();
	addSVGPath(bar, "M 0 95 L 100 95 L 100 100 L 0 100 Z ");
	addPath(bar, CColor::fromRGBA(0x000000FF), nullptr, nullptr, "shade");
}

SharedPointer<COffscreenContext> scratchContext(double width, double height)
{
	return COffscreenContext::create(CPoint(width, height));
}

} // namespace ranges_test
