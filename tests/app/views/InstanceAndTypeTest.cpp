// The transformer-instance button's cycle and the switch-type button's
// states, help clicks, tooltips and copies.

#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::pixelAt;
using toolkit_test::RecordingListener;

namespace {

const CRect kRect(20, 20, 60, 60);
const CPoint kInside(40, 40);

// A frame with a tooltip view and, when asked, a help overlay registered
// before the buttons are attached.
struct Host
{
	// The frame takes over the views added here and releases them, so tips and help are plain
	// pointers for inspection. tips can be used at once because its member initializer has run
	// before this body.
	explicit Host(bool withHelp)
	{
		host.frame->addView(tips);
		if (withHelp)
		{
			help = new QV_Help_View(CRect(0, 0, 100, 40), nullptr, 0, 1.f);
			host.frame->addView(help);
			registerHelpViewOfFrame(host.frame, help);
		}
	}
	// Runs before the members are destroyed, so the registration is cleared while the frame still
	// exists. It also runs for hosts made without an overlay.
	~Host() { registerHelpViewOfFrame(host.frame, nullptr); }

	InstanceSelector* instance()
	{
		// Both switch texts are null: the caption comes from the state, as the offText checks in
		// the tests show.
		auto* b = new InstanceSelector(kRect, &listener, 71, nullptr, "Transformer Instance", 1.f, tips,
		                               nullptr, nullptr);
		host.frame->addView(b);
		return b;
	}
	InputType* inputType()
	{
		auto* b =
		    new InputType(kRect, &listener, 12, nullptr, "Switch Type", 1.f, tips, "Momentary", "Latch");
		host.frame->addView(b);
		return b;
	}

	HeadlessFrame host{120, 80, CColor(40, 44, 52, 255)};
	RecordingListener listener;
	QVTipMan* tips = new QVTipMan(CRect(0, 0, 10, 10), 1.f);
	QV_Help_View* help = nullptr;
};

// Calls the view's handler directly instead of going through the frame, so hidden, disabled or
// overlapping buttons get the press too, and no release follows. The handler takes its point by
// non-const reference, hence the local copy of kInside.
CMouseEventResult click(CView* view, int32_t buttons)
{
	CPoint p = kInside;
	return view->onMouseDown(p, CButtonState(buttons));
}

} // namespace

TEST(InstanceSelector, ThreeClicksCycleBackToTheFirst)
{
	Host h(false);
	InstanceSelector* b = h.instance();
	EXPECT_STREQ(b->offText, "1st Instance");
	const char* captions[] = {"2nd Instance", "3rd Instance", "1st Instance"};
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(click(b, kLButton), kMouseEventHandled);
		// Clicks 0, 1 and 2 expect states 1, 2 and 0; the last wraps, since (2 + 1) % 3 is 0.
		EXPECT_EQ(b->state, (i + 1) % 3);
		EXPECT_STREQ(b->offText, captions[i]);
	}
	EXPECT_EQ(h.listener.reports.size(), 3u);
	// The press shows the title with the caption.
	EXPECT_STREQ(h.tips->title, "Transformer Instance");
	EXPECT_STREQ(h.tips->text, "1st Instance");
}

// With an overlay a right click only toggles the button's help: the first sets helpItem, the
// second clears it, and the state stays 0. Without one it steps the state and reports once, yet
// returns not handled.
TEST(InstanceSelector, RightClicks)
{
	{
		Host h(true);
		InstanceSelector* b = h.instance();
		EXPECT_EQ(click(b, kRButton), kMouseEventHandled);
		EXPECT_EQ(h.help->helpItem, static_cast<QVExt*>(b));
		EXPECT_EQ(b->state, 0);
		EXPECT_TRUE(h.listener.reports.empty());
		click(b, kRButton);
		EXPECT_EQ(h.help->helpItem, nullptr);
	}
	{
		Host h(false);
		InstanceSelector* b = h.instance();
		EXPECT_EQ(click(b, kRButton), kMouseEventNotHandled);
		EXPECT_EQ(b->state, 1);
		EXPECT_EQ(h.listener.reports.size(), 1u);
	}
}

TEST(InstanceSelector, HiddenOrDisabledIgnoresClicks)
{
	Host h(false);
	InstanceSelector* hidden = h.instance();
	hidden->setCanSee(false);
	InstanceSelector* disabled = h.instance();
	disabled->setEnabled(false);
	for (InstanceSelector* b : {hidden, disabled})
	{
		// The ignored press is still answered as handled, with no wish for move or release events,
		// rather than as not handled.
		EXPECT_EQ(click(b, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
		EXPECT_EQ(b->state, 0);
	}
	EXPECT_TRUE(h.listener.reports.empty());
}

TEST(InstanceSelector, AStateOutsideTheRangeDrawsNoOrdinalAndClicksToTheFirst)
{
	for (int bad : {3, 7, -1, -5})
	{
		SCOPED_TRACE(bad);
		Host h(false);
		InstanceSelector* b = h.instance();
		b->setState(2);
		// Writing the field bypasses setState, so offText keeps the caption of state 2 through the
		// draw. The click must then land on 0 for each value; a plain (state + 1) % 3 would turn 3
		// into 1, 7 into 2 and -5 into -1.
		b->state = bad;
		EXPECT_EQ(InstanceSelector::caption(bad), nullptr);
		h.host.render(); // no ordinal, no crash
		EXPECT_STREQ(b->offText, "3rd Instance");
		click(b, kLButton);
		EXPECT_EQ(b->state, 0);
		EXPECT_STREQ(b->offText, "1st Instance");
	}
}

TEST(InstanceSelector, HoverShowsTheCaptionAndNoHighlight)
{
	Host h(false);
	InstanceSelector* b = h.instance();
	b->setState(1);
	CPoint p = kInside;
	// The hover handlers fill the tooltip but return not handled and leave mouseOver false, so a
	// hover has an effect even though the result denies it.
	EXPECT_EQ(b->onMouseEntered(p, CButtonState()), kMouseEventNotHandled);
	EXPECT_EQ(b->onMouseMoved(p, CButtonState()), kMouseEventNotHandled);
	EXPECT_FALSE(b->mouseOver);
	EXPECT_STREQ(h.tips->title, "Transformer Instance");
	EXPECT_STREQ(h.tips->text, "2nd Instance");
	CPoint outside(5, 5);
	EXPECT_EQ(b->onMouseExited(outside, CButtonState()), kMouseEventNotHandled);
	EXPECT_FALSE(b->mouseOver);
}

TEST(InputType, SymbolAndTooltipFollowTheValue)
{
	struct Case
	{
		float value;
		const char* tip;
		bool leverWhite;
	};
	for (const Case& c : {Case{1.f, "Momentary", false}, Case{0.f, "Latch", true}})
	{
		SCOPED_TRACE(c.tip);
		Host h(false);
		InputType* b = h.inputType();
		b->setValue(c.value);
		// Drawn before any mouse event, so hover cannot affect the probed colours. The probes are
		// offsets from the button's corner at (20, 20): (17, 16) is pixel (37, 36).
		auto image = h.host.render();
		// Inside the lever, clear of the cap.
		const CColor lever = pixelAt(image, 20 + 17, 20 + 16);
		EXPECT_EQ(lever == CColor(255, 255, 255, 255), c.leverWhite);
		// Inside the cap, clear of the lever.
		const CColor cap = pixelAt(image, 20 + 20, 20 + 19);
		EXPECT_EQ(cap == CColor(255, 255, 255, 255), !c.leverWhite);
		CPoint p = kInside;
		b->onMouseMoved(p, CButtonState());
		EXPECT_STREQ(h.tips->title, "Switch Type");
		EXPECT_STREQ(h.tips->text, c.tip);
	}
}

TEST(InputType, ClicksFlipAndReport)
{
	Host h(false);
	InputType* b = h.inputType();
	b->setSubIndex(2);
	// The value starts at 0, so this click reports 1 and the next one returns it to 0.
	click(b, kLButton);
	ASSERT_EQ(h.listener.reports.size(), 1u);
	EXPECT_EQ(h.listener.reports[0].tag, 12);
	EXPECT_EQ(h.listener.reports[0].value, 1.f);
	EXPECT_EQ(b->getSubIndex(), 2);
	click(b, kLButton);
	EXPECT_EQ(b->getValue(), 0.f);
	EXPECT_EQ(b->helpPage, 14);

	b->setEnabled(false);
	// A disabled InputType returns plain handled, unlike InstanceSelector, but the report count
	// stays at 2.
	EXPECT_EQ(click(b, kLButton), kMouseEventHandled);
	EXPECT_EQ(h.listener.reports.size(), 2u);
}

TEST(InputType, RightClickWithHelpNeverChangesIt)
{
	Host h(true);
	InputType* b = h.inputType();
	// Both values are tried, so a flip in either direction would show.
	for (float v : {0.f, 1.f})
	{
		b->setValue(v);
		EXPECT_EQ(click(b, kRButton), kMouseEventHandled);
		EXPECT_EQ(b->getValue(), v);
	}
	EXPECT_TRUE(h.listener.reports.empty());
}

// A copy makes its own flash timer and font: dropping it leaves the
// original's running (the sanitizer build catches a double release).
TEST(InputType, ACopyOwnsItsTimerAndFont)
{
	Host h(false);
	InputType* b = h.inputType();
	b->glass = true;
	b->panelStyle = 0;
	b->setValue(1);
	b->flashTimer->arm();
	h.host.render();
	ASSERT_TRUE(b->flashTimer->timer);
	b->setupFont();
	ASSERT_TRUE(b->font);

	// The copy takes over settings, value and texts, while its timer and font stay empty until it
	// needs them. It never joins a frame, so the test holds its reference and must call forget().
	auto* copy = static_cast<InputType*>(b->newCopy());
	EXPECT_NE(copy->flashTimer, b->flashTimer);
	EXPECT_FALSE(copy->flashTimer->timer);
	EXPECT_FALSE(copy->font);
	EXPECT_TRUE(copy->glass);
	EXPECT_EQ(copy->panelStyle, 0);
	EXPECT_EQ(copy->getValue(), 1.f);
	EXPECT_STREQ(copy->onText, "Momentary");
	EXPECT_STREQ(copy->offText, "Latch");
	copy->setupFont();
	EXPECT_NE(copy->font, b->font);
	copy->forget();

	EXPECT_TRUE(b->flashTimer->timer->isRunning());
	// Twenty steps of 10 ms give the original's flash 200 ms to finish after the copy is gone.
	for (int i = 0; i < 20; ++i)
		h.host.loop.advance(10);
	EXPECT_TRUE(b->flashTimer->finished);
}
