// Mouse sequences on the logo and the overlays, through the window as the
// platform delivers them: what reaches the listener, the window-move hook and
// the tick's request words, and that no press passes through an overlay to
// the view beneath.

#include "tests/app/views/OverlaysTestSupport.h"

#include "app/views/CrashNotice.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVButton.h"

#include <functional>

using namespace overlays_test;

namespace {

// One mouse event to replay on the window; the press, move and release helpers below fill it in
// this field order.
struct Step
{
	enum Kind
	{
		Press,
		Move,
		Release
	} kind;
	CPoint at;
	// With 0 here a move counts as hovering, since no button is held.
	int32_t buttons = kLButton;
};

// A row gives the events to replay and everything they may leave behind. The trailing counts
// default to 0, so a row that leaves them out still asserts that no request was made and no press
// got through.
struct MouseCase
{
	const char* what;
	Overlay overlay;
	std::vector<Step> steps;
	// How many times the listener must be called; the loop also checks that each call names the
	// overlay itself as its control.
	int reports;
	// The phases the logo must hand to the window mover, in order. One move off the press point
	// expects 1, 0, 2 and two such moves 1, 0, 0, 2, so each further move adds a 0 before the
	// closing 2. Empty means the mover is not called.
	std::vector<int> moves;
	// Either end of a click on Close is enough: the rows that only press there and only release
	// there both expect 1.
	int closeRequest = 0;
	int resultRequest = 0;
	int beneathPresses = 0;
};

const CPoint kOnLogo(60, 30);
const CPoint kOnCloseButton(250, 172);
const CPoint kOnCrashTitle(250, 70);
// Clear of the logo and the Close button, yet still inside the 500 x 300 window and inside the
// crash notice's own rectangle.
const CPoint kOutside(480, 290);

Step press(CPoint p, int32_t buttons = kLButton) { return {Step::Press, p, buttons}; }
Step move(CPoint p, int32_t buttons = kLButton) { return {Step::Move, p, buttons}; }
Step release(CPoint p, int32_t buttons = kLButton) { return {Step::Release, p, buttons}; }

CPoint by(CPoint p, double dx, double dy) { return CPoint(p.x + dx, p.y + dy); }

TEST(OverlayMouse, Sequences)
{
	const MouseCase cases[] = {
	    {"logo click", Overlay::Logo, {press(kOnLogo), release(kOnLogo)}, 1, {}},
	    {"logo moved one pixel",
	     Overlay::Logo,
	     {press(kOnLogo), move(by(kOnLogo, 1, 0)), release(by(kOnLogo, 1, 0))},
	     0,
	     {1, 0, 2}},
	    {"logo dragged further",
	     Overlay::Logo,
	     {press(kOnLogo), move(by(kOnLogo, 0, 1)), move(by(kOnLogo, 40, 30)), release(kOutside)},
	     0,
	     {1, 0, 0, 2}},
	    {"logo moved at the press point",
	     Overlay::Logo,
	     {press(kOnLogo), move(kOnLogo), release(kOnLogo)},
	     1,
	     {}},
	    {"hovering the logo without a press",
	     Overlay::Logo,
	     {move(kOnLogo, 0), move(by(kOnLogo, 5, 5), 0)},
	     0,
	     {}},
	    {"a press beside the logo reaches the view beneath",
	     Overlay::Logo,
	     {press(kOutside), release(kOutside)},
	     0,
	     {},
	     0,
	     0,
	     1},
	    {"about box released inside",
	     Overlay::About,
	     {press(CPoint(250, 150)), release(CPoint(10, 290))},
	     1,
	     {}},
	    {"about box released outside",
	     Overlay::About,
	     {press(CPoint(250, 150)), release(CPoint(600, 150))},
	     0,
	     {}},
	    {"crash notice pressed on Close, released outside",
	     Overlay::Crash,
	     {press(kOnCloseButton), release(kOutside)},
	     0,
	     {},
	     1},
	    {"crash notice pressed on the text, released on Close",
	     Overlay::Crash,
	     {press(kOnCrashTitle), release(kOnCloseButton)},
	     0,
	     {},
	     1},
	    {"crash notice clicked on its text",
	     Overlay::Crash,
	     {press(kOnCrashTitle), release(kOnCrashTitle)},
	     0,
	     {}},
	    {"transpose overlay pressed anywhere",
	     Overlay::Transpose,
	     {press(CPoint(30, 280)), release(CPoint(30, 280))},
	     1,
	     {}},
	    {"transpose overlay, right button",
	     Overlay::Transpose,
	     {press(CPoint(400, 100), kRButton), release(CPoint(400, 100), kRButton)},
	     1,
	     {}},
	    {"test results clicked",
	     Overlay::Results,
	     {press(CPoint(5, 5)), release(CPoint(5, 5))},
	     0,
	     {},
	     0,
	     -1},
	};
	for (const MouseCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// The request words are global and outlive a case, so both start from 0 or a request from
		// the row before would be counted again.
		oxuf.crashNoticeCloseRequest = 0;
		oxuf.testResultRequest = 0;
		// Declared before the window, the recorder and the listener are destroyed after it, so the
		// views never outlive what they call. A new recorder per row also starts with no phases.
		MoveRecorder moves;
		RecordingListener listener;
		HeadlessFrame window(500, 300);
		auto* beneath = new Beneath(CRect(0, 0, 500, 300));
		// Added before the overlay, so it lies underneath and gets just the presses the overlay
		// does not take.
		window.frame->addView(beneath);
		CView* overlay = addOverlay(c.overlay, window.frame, &listener);
		window.render();

		for (const Step& s : c.steps)
		{
			switch (s.kind)
			{
			case Step::Press:
				window.press(s.at, s.buttons);
				break;
			case Step::Move:
				window.move(s.at, s.buttons);
				break;
			case Step::Release:
				window.release(s.at, s.buttons);
				break;
			}
		}
		ASSERT_EQ(int(listener.reports.size()), c.reports);
		for (const auto& r : listener.reports)
			EXPECT_EQ(r.control, overlay);
		// Compares the whole sequence, so a missing, repeated or swapped phase fails as well as a
		// wrong one.
		EXPECT_EQ(moves.phases, c.moves);
		EXPECT_EQ(int(oxuf.crashNoticeCloseRequest), c.closeRequest);
		EXPECT_EQ(int(oxuf.testResultRequest), c.resultRequest);
		EXPECT_EQ(beneath->presses, c.beneathPresses);
	}
	// The last row leaves the result request at -1, which must not leak into later tests.
	oxuf.crashNoticeCloseRequest = 0;
	oxuf.testResultRequest = 0;
}

// Samples one pixel of the button's face, 8 pixels above the point hovered, before, during and
// after the hover.
TEST(OverlayMouse, CrashNoticeLightsItsButtonWhileHovered)
{
	HeadlessFrame window(500, 300);
	auto* notice = new CrashNotice(kCrashRect, nullptr, fourCC("crsh"), 1.f);
	window.frame->addView(notice);
	const CColor plain = pixelAt(window.render(), 250, 164);

	window.move(kOnCloseButton, 0);
	EXPECT_TRUE(notice->buttonHovered);
	// Asked before the next render, because the hover itself must mark the notice for redrawing.
	EXPECT_TRUE(notice->isDirty());
	const CColor lit = pixelAt(window.render(), 250, 164);
	EXPECT_GT(lit.green, plain.green + 40) << "the face blends toward white";

	window.move(kOnCrashTitle, 0);
	EXPECT_FALSE(notice->buttonHovered);
	// Exact equality: leaving the button must restore the face completely, with no trace of the
	// highlight.
	EXPECT_EQ(pixelAt(window.render(), 250, 164), plain);
	EXPECT_EQ(oxuf.crashNoticeCloseRequest, 0) << "hovering requests nothing";
}

} // namespace
