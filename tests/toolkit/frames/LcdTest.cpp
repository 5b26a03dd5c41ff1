// The LCD glass: its mouse events reach the target view, a missing target
// swallows them, and a target removed from the window first is never
// reached (run under ASan).

#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/frames/QVLCD.h"

using namespace toolkit_test;

namespace {

// Counts the events that reach it.
class CountingView : public CView
{
public:
	explicit CountingView(const CRect& r) : CView(r) {}
	CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override { return count(); }
	CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override { return count(); }
	CMouseEventResult onMouseMoved(CPoint&, const CButtonState&) override { return count(); }
	CMouseEventResult onMouseEntered(CPoint&, const CButtonState&) override { return count(); }
	CMouseEventResult onMouseExited(CPoint&, const CButtonState&) override { return count(); }
	int events = 0;

private:
	CMouseEventResult count()
	{
		++events;
		return kMouseEventNotHandled;
	}
};

void sendAll(QVLCD* lcd)
{
	CPoint p(20, 20);
	const CButtonState b(kLButton);
	EXPECT_EQ(lcd->onMouseEntered(p, b), kMouseEventHandled);
	EXPECT_EQ(lcd->onMouseDown(p, b), kMouseEventHandled);
	EXPECT_EQ(lcd->onMouseMoved(p, b), kMouseEventHandled);
	EXPECT_EQ(lcd->onMouseUp(p, b), kMouseEventHandled);
	EXPECT_EQ(lcd->onMouseExited(p, b), kMouseEventHandled);
}

} // namespace

TEST(LCD, ForwardsEveryMouseEventToItsTarget)
{
	HeadlessFrame host(100, 60);
	auto* target = new CountingView(CRect(0, 0, 100, 60));
	auto* lcd = new QVLCD(CRect(0, 0, 100, 60), target);
	host.frame->addView(target);
	host.frame->addView(lcd);
	sendAll(lcd);
	EXPECT_EQ(target->events, 5);
	// Through the window too: the glass lies on top and passes the press on.
	host.press(CPoint(30, 30));
	EXPECT_EQ(target->events, 6);
}

TEST(LCD, WithoutATargetSwallowsEveryEvent)
{
	HeadlessFrame host(100, 60);
	auto* lcd = new QVLCD(CRect(0, 0, 100, 60), nullptr);
	host.frame->addView(lcd);
	sendAll(lcd);
}

TEST(LCD, ATargetRemovedFirstIsHeldAndNoLongerReached)
{
	HeadlessFrame host(100, 60);
	auto* target = new CountingView(CRect(0, 0, 100, 60));
	auto* lcd = new QVLCD(CRect(0, 0, 100, 60), target);
	host.frame->addView(target);
	host.frame->addView(lcd);
	target->remember();
	host.frame->removeView(target, true);
	EXPECT_FALSE(target->isAttached());
	sendAll(lcd);
	EXPECT_EQ(target->events, 0);
	target->forget();
	// Only the glass holds it now; the next events must not touch freed memory.
	sendAll(lcd);
	host.press(CPoint(30, 30));
	auto* copy = static_cast<QVLCD*>(lcd->newCopy());
	EXPECT_EQ(copy->getTarget(), lcd->getTarget());
	copy->forget();
}

TEST(LCD, TheSheenIsTheSameAtEveryScale)
{
	HeadlessFrame host(100, 60, CColor(0, 0, 0, 255));
	host.frame->addView(new QVBasicLCD(CRect(0, 0, 40, 40), 1.f));
	host.frame->addView(new QVBasicLCD(CRect(50, 0, 90, 40), 2.f));
	auto image = host.render();
	for (int y : {0, 1, 2, 10, 39})
		for (int x : {0, 1, 5, 20, 39})
			EXPECT_EQ(pixelAt(image, x, y), pixelAt(image, x + 50, y)) << x << "," << y;
	EXPECT_GT(pixelAt(image, 20, 1).red, pixelAt(image, 20, 38).red);
}
