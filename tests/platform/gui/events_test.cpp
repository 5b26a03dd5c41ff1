// Scripted events on a headless frame: hit testing, capture, hover, double
// click, wheel, keys, focus and redraw marking.
#include "tests/platform/gui/GuiTestSupport.h"

#include <algorithm>
#include <functional>

namespace nbtest {
namespace {

using Log = std::vector<std::string>;

// Drives a headless frame through its platform callbacks and compares what the views logged with
// the entries expected. Two overlapping views share one log: (60, 60) lies in both, with upper on
// top, while (20, 20) lies in lower alone. A test sends presses, moves, releases, wheel turns or
// keys, then calls take(), which empties the log so the next check starts clean. The closing tests
// do without this fixture and open frames of their own through a platform factory they install and
// reset.
class FrameEvents : public ::testing::Test
{
protected:
	void SetUp() override
	{
		frame = new CFrame(CRect(0, 0, 200, 200));
		ASSERT_TRUE(frame->open(nullptr)) << "a null parent gives a headless frame";
		lower = add("lower", CRect(0, 0, 100, 100));
		upper = add("upper", CRect(50, 50, 150, 150));
	}
	void TearDown() override { frame->close(); }

	// Every view gets the same log, so entries from different containers form one sequence. The
	// rectangle is in the space of the parent, or of the frame when no parent is given, and a view
	// added later lies above the earlier ones.
	RecordingView* add(const std::string& name, const CRect& r, CViewContainer* parent = nullptr)
	{
		auto v = new RecordingView(name, r, &log);
		(parent ? parent : frame)->addView(v);
		return v;
	}
	// Presses without a given time are a second apart: never double clicks.
	CMouseEventResult down(CPoint p, int32_t buttons = kLButton, uint64_t t = 0)
	{
		// The clock moves on even when a time is given, and a t of 0 means none was given, so a
		// press at time 0 cannot be scripted.
		clock += 1000;
		return frame->platformOnMouseDown(p, buttons, t ? t : clock);
	}
	// The left button counts as held unless the caller passes 0, so a hover test must pass 0
	// explicitly.
	CMouseEventResult move(CPoint p, int32_t buttons = kLButton)
	{
		return frame->platformOnMouseMoved(p, buttons);
	}
	CMouseEventResult up(CPoint p) { return frame->platformOnMouseUp(p, kLButton); }
	// The log object stays in place and is only emptied, because the views keep writing through
	// the pointer they got in add().
	Log take() { return std::exchange(log, {}); }

	Log log;
	uint64_t clock{0};
	CFrame* frame{nullptr};
	RecordingView* lower{nullptr};
	RecordingView* upper{nullptr};
};

TEST_F(FrameEvents, PressGoesToTheTopMostViewWhichThenGetsMovesAndReleaseAnywhere)
{
	EXPECT_EQ(down({60, 60}), kMouseEventHandled);
	move({190, 5});
	EXPECT_EQ(upper->lastWhere, CPoint(190, 5)) << "captured outside its rect";
	up({190, 5});
	// The release has ended the capture, so this move is hit tested afresh. Only lower covers (20,
	// 20), and it is entered before it gets the move.
	move({20, 20}, 0);
	EXPECT_EQ(take(), (Log{"upper.down", "upper.moved", "upper.up", "lower.entered", "lower.moved"}));
}

// Only the press and release entries of a log.
Log pressesOf(const Log& log)
{
	// Matching on the suffix drops the entered, exited and moved entries, which depend on where
	// the pointer was before and would blur a table about presses.
	Log out;
	for (const auto& s : log)
		if (s.ends_with(".down") || s.ends_with(".up"))
			out.push_back(s);
	return out;
}

TEST_F(FrameEvents, PressResultsDecideWhetherTheSearchGoesOn)
{
	struct Case
	{
		CMouseEventResult upperAnswer;
		bool upperTransparent;
		CMouseEventResult frameResult;
		// The view expected to hold the capture after the press. It is null where no view should
		// get the release.
		CView* captured;
		Log expected;
	} cases[] = {
	    {kMouseEventNotHandled, false, kMouseEventNotHandled, nullptr, {"upper.down"}},
	    {kMouseEventNotImplemented, false, kMouseEventNotHandled, nullptr, {"upper.down"}},
	    {kMouseEventNotHandled, true, kMouseEventHandled, lower, {"upper.down", "lower.down", "lower.up"}},
	    {kMouseDownEventHandledButDontNeedMovedOrUpEvents,
	     false,
	     kMouseDownEventHandledButDontNeedMovedOrUpEvents,
	     nullptr,
	     {"upper.down"}},
	    {kMouseMoveEventHandledButDontNeedMoreEvents,
	     false,
	     kMouseDownEventHandledButDontNeedMovedOrUpEvents,
	     nullptr,
	     {"upper.down"}},
	};
	for (const auto& c : cases)
	{
		// The first and third rows have the same answer, so the trace alone does not tell them
		// apart; they differ in transparency.
		SCOPED_TRACE(c.upperAnswer);
		// Both settings are written for each row because the views are reused: the transparency of
		// the third row must not leak into the fourth.
		upper->downResult = c.upperAnswer;
		upper->setTransparency(c.upperTransparent);
		// An opaque upper ends the search even when it refuses. Only in the third row, where it is
		// transparent, does the press go on to lower, which handles it and makes the frame report
		// it as handled.
		EXPECT_EQ(down({60, 60}), c.frameResult);
		EXPECT_EQ(frame->getMouseDownView(), c.captured);
		// The release is sent in every row, also where nothing was captured, so a stray ".up"
		// entry would show in the log.
		up({60, 60});
		EXPECT_EQ(pressesOf(take()), c.expected);
	}
}

TEST_F(FrameEvents, HiddenDisabledAndRightBottomEdgesAreNotHit)
{
	upper->setVisible(false);
	down({60, 60});
	up({60, 60});
	upper->setVisible(true);
	// Visible again but closed to the mouse, upper must still let the press through to lower.
	upper->setMouseEnabled(false);
	down({70, 70});
	up({70, 70});
	// lower spans x from 0 up to but not including 100. At y = 10 the point is also above upper,
	// which starts at 50, so nothing is hit and the last pair adds no entry to the log.
	EXPECT_EQ(down({100, 10}), kMouseEventNotHandled) << "the right edge of lower is outside";
	up({100, 10});
	EXPECT_EQ(pressesOf(take()), (Log{"lower.down", "lower.up", "lower.down", "lower.up"}));
}

TEST_F(FrameEvents, ChildrenOfAContainerGetPointsInTheirParentsSpace)
{
	auto* box = new CViewContainer(CRect(20, 120, 120, 190));
	frame->addView(box);
	auto* inner = add("inner", CRect(10, 10, 40, 40), box);
	down({35, 135});
	// The box starts at (20, 120), so (35, 135) becomes (15, 15). The view's own offset of (10,
	// 10) is not taken off: points are in the parent's space.
	EXPECT_EQ(inner->lastWhere, CPoint(15, 15));
	move({0, 0});
	// A captured move is converted in the same way outside the box, so the coordinates may be
	// negative.
	EXPECT_EQ(inner->lastWhere, CPoint(-20, -120));
	up({0, 0});
	CPoint p(15, 15);
	// localToFrame changes p in place, and the next check relies on it: it converts (35, 135)
	// back. From an unchanged (15, 15) it would give (-5, -105).
	EXPECT_EQ(inner->localToFrame(p), CPoint(35, 135));
	EXPECT_EQ(inner->frameToLocal(p), CPoint(15, 15));
}

TEST_F(FrameEvents, HoverEntersAndExitsAlongTheChain)
{
	auto* box = new CViewContainer(CRect(100, 150, 200, 200));
	box->setBackgroundColor(kTransparentCColor);
	frame->addView(box);
	auto* inner = add("inner", CRect(10, 10, 40, 40), box);
	move({10, 10}, 0);
	move({60, 60}, 0);
	// Less the box's origin of (100, 150) this is (15, 15), inside inner and below upper, which
	// ends at y = 150. The hover view is the innermost one, not the box, which logs nothing
	// itself.
	move({115, 165}, 0);
	EXPECT_EQ(frame->getHoverView(), inner);
	CPoint outside(-1, -1);
	// Leaving the window must send the last exit and clear the hover view, as no further move
	// would do it.
	frame->platformOnMouseExited(outside, 0);
	EXPECT_EQ(take(), (Log{"lower.entered", "lower.moved", "lower.exited", "upper.entered", "upper.moved",
	                       "upper.exited", "inner.entered", "inner.moved", "inner.exited"}));
	EXPECT_EQ(frame->getHoverView(), nullptr);
}

// The table pins both limits from each side: 250 passes and 251 fails, an offset of (3, 4) passes
// and one of (6, 0) fails. All points lie in lower alone, so its lastButtons shows the outcome.
TEST_F(FrameEvents, DoubleClickNeedsAReleaseAndStaysWithinTimeAndDistance)
{
	struct Press
	{
		CPoint where;
		uint64_t time;
		bool expectDouble;
	};
	struct Case
	{
		const char* name;
		std::vector<Press> presses;
	} cases[] = {
	    {"quick second press", {{{10, 10}, 1000, false}, {{13, 14}, 1200, true}}},
	    {"250 ms is still double", {{{10, 10}, 1000, false}, {{10, 10}, 1250, true}}},
	    {"too late", {{{10, 10}, 1000, false}, {{10, 10}, 1251, false}}},
	    {"too far", {{{10, 10}, 1000, false}, {{16, 10}, 1100, false}}},
	    {"a third press starts over",
	     {{{10, 10}, 1000, false}, {{10, 10}, 1100, true}, {{10, 10}, 1200, false}}},
	};
	uint64_t base = 1000000;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each case starts 100000 later than the one before, so its first press cannot pair with
		// the last press of that case.
		base += 100000;
		for (const auto& p : c.presses)
		{
			down(p.where, kLButton, base + p.time);
			EXPECT_EQ(lower->lastButtons.isDoubleClick(), p.expectDouble);
			up(p.where);
		}
	}
	// Without a release in between there is no double click.
	down({10, 10}, kLButton, 900000);
	// Only 50 after the first press and at the same point, so the missing release is the one
	// reason for it to stay single.
	down({10, 10}, kLButton, 900050);
	EXPECT_FALSE(lower->lastButtons.isDoubleClick());
}

TEST_F(FrameEvents, WheelGoesToTheTopMostViewUntilAnOpaqueOneRefuses)
{
	frame->platformOnMouseWheel(CPoint(60, 60), kMouseWheelAxisY, 1.f, 0);
	// Refusing while opaque still stops the turn at upper. Only once it is transparent as well
	// does the third turn reach lower, giving two entries for one event.
	upper->wheelResult = false;
	frame->platformOnMouseWheel(CPoint(60, 60), kMouseWheelAxisY, -1.f, 0);
	upper->setTransparency(true);
	frame->platformOnMouseWheel(CPoint(60, 60), kMouseWheelAxisX, -1.f, 0);
	EXPECT_EQ(take(), (Log{"upper.wheel1", "upper.wheel-1", "upper.wheel-1", "lower.wheel-1"}));
}

TEST_F(FrameEvents, KeysReachTheFocusViewThenItsLateHandlerThenItsParents)
{
	// Counts keys instead of logging them, and answers 1 for handled, so a key that gets this far
	// makes the frame return true.
	struct KeyContainer : CViewContainer
	{
		using CViewContainer::CViewContainer;
		int32_t onKeyDown(VstKeyCode&) override
		{
			++keys;
			return 1;
		}
		int keys{0};
	};
	auto* box = new KeyContainer(CRect(0, 150, 100, 200));
	frame->addView(box);
	auto* field = add("field", CRect(0, 0, 50, 50), box);
	field->setWantsFocus(true);
	frame->setFocusView(field);
	VstKeyCode key{'a', 0, 0};

	EXPECT_TRUE(frame->platformOnKeyDown(key));
	// In the answers -1 means not handled and 1 handled. The first key ended at onKeyDown; this
	// one is refused there and taken by the late handler.
	field->keyResult = -1;
	field->afterViewKeyResult = 1;
	EXPECT_TRUE(frame->platformOnKeyDown(key));
	field->afterViewKeyResult = -1;
	EXPECT_TRUE(frame->platformOnKeyDown(key));
	// Only the third key, refused by both handlers of the field, may have come up to the box.
	EXPECT_EQ(box->keys, 1);
	// With the box out of the way nobody is left to take the fourth key. The field is still asked
	// twice, which accounts for the last two entries of the log.
	box->setMouseEnabled(false);
	EXPECT_FALSE(frame->platformOnKeyDown(key)) << "disabled parents are skipped";
	EXPECT_EQ(take(), (Log{"field.takeFocus", "field.key", "field.key", "field.keyAfter", "field.key",
	                       "field.keyAfter", "field.key", "field.keyAfter"}));

	frame->setFocusView(nullptr);
	EXPECT_FALSE(frame->platformOnKeyDown(key)) << "no focus view: nobody gets keys";
	EXPECT_EQ(take(), (Log{"field.looseFocus"}));
}

// Answers its press as handled so that the frame captures it and the release arrives, and reports
// to its listener on that release.
struct FocusControl : CControl
{
	FocusControl(const CRect& r, IControlListener* l) : CControl(r, l, 'focs') { setWantsFocus(true); }
	CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override { return kMouseEventHandled; }
	CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override
	{
		// The listener may destroy this control during the call, so nothing after it may touch a
		// member; a constant is returned.
		valueChanged();
		return kMouseEventHandled;
	}
	void looseFocus() override { ++lost; }
	int lost{0};
};

struct RemovingListener : IControlListener
{
	void valueChanged(CControl* c) override
	{
		++calls;
		// The true gives up the container's reference as well, which destroys the control, so c
		// must not be used after this call.
		c->getFrame()->removeView(c, true);
	}
	int calls{0};
};

TEST_F(FrameEvents, PressOnAControlThatWantsFocusFocusesItAndRemovalClearsIt)
{
	RemovingListener listener;
	auto* control = new FocusControl(CRect(160, 160, 190, 190), &listener);
	frame->addView(control);
	down({170, 170});
	EXPECT_EQ(frame->getFocusView(), control);
	// The listener removes and destroys the control while it reports.
	up({170, 170});
	EXPECT_EQ(listener.calls, 1);
	EXPECT_EQ(frame->getFocusView(), nullptr);
	// lower and upper remain. The move that follows crosses the spot where the control was, so a
	// hover or capture pointer left behind would be used here.
	EXPECT_EQ(frame->getNbViews(), 2u);
	move({175, 175}, 0);
}

// A push button that reports on its press, whose listener removes the
// button's container from the frame (a pop-up's close button): the button
// left the frame during its press and does not take the focus, which would
// outlive it.
struct PressReportingControl : FocusControl
{
	using FocusControl::FocusControl;
	CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
	{
		// As on release in the base class, the control may be gone when this returns, so only a
		// constant follows.
		valueChanged();
		return kMouseEventHandled;
	}
};

struct ContainerRemovingListener : IControlListener
{
	void valueChanged(CControl* c) override
	{
		++calls;
		// The container is fetched first, because removing it takes c along and c could not be
		// asked afterwards.
		CView* container = c->getParentView();
		container->getFrame()->removeView(container, true);
	}
	int calls{0};
};

TEST_F(FrameEvents, AControlWhosePressRemovesItsContainerTakesNoFocus)
{
	ContainerRemovingListener listener;
	auto* popUp = new CViewContainer(CRect(150, 150, 200, 200));
	frame->addView(popUp);
	// In the frame the button covers 160 to 190 both ways, so the press at (170, 170) reaches it
	// at (20, 20) of the pop-up.
	popUp->addView(new PressReportingControl(CRect(10, 10, 40, 40), &listener));
	down({170, 170});
	EXPECT_EQ(listener.calls, 1);
	EXPECT_EQ(frame->getFocusView(), nullptr);
	EXPECT_EQ(frame->getNbViews(), 2u);
	// The release and the move come after the button is destroyed and must find neither a capture
	// nor a hover view pointing at it.
	up({170, 170});
	move({175, 175}, 0);
}

TEST_F(FrameEvents, FocusChangesAreAnnouncedToTheParents)
{
	struct Watch : CViewContainer
	{
		using CViewContainer::CViewContainer;
		CMessageResult notify(CBaseObject*, IdStringPtr msg) override
		{
			// Stored as a string, so the check compares the text of the message and not the
			// address of its identifier.
			messages.push_back(msg);
			return kMessageNotified;
		}
		std::vector<std::string> messages;
	};
	auto* box = new Watch(CRect(0, 150, 100, 200));
	frame->addView(box);
	auto* a = add("a", CRect(0, 0, 10, 10), box);
	a->setWantsFocus(true);
	frame->setFocusView(a);
	frame->setFocusView(nullptr);
	EXPECT_EQ(box->messages, (std::vector<std::string>{"kMsgNewFocusView", "kMsgOldFocusView"}));
}

TEST_F(FrameEvents, IdleInvalidatesDirtyVisibleViewsInFrameCoordinates)
{
	auto* box = new CViewContainer(CRect(20, 120, 120, 190));
	frame->addView(box);
	auto* inner = add("inner", CRect(10, 10, 40, 40), box);
	// Adding the views has already invalidated areas; these are dropped so that only the effect of
	// setDirty is seen.
	frame->takeInvalidRects();
	inner->setDirty(true);
	EXPECT_TRUE(frame->getInvalidRects().empty()) << "dirty only marks";
	frame->idle();
	// The inner rectangle moved by the box's origin: 10 + 20 = 30, 10 + 120 = 130, 40 + 20 = 60
	// and 40 + 120 = 160.
	EXPECT_EQ(frame->takeInvalidRects(), (std::vector<CRect>{CRect(30, 130, 60, 160)}));
	EXPECT_FALSE(inner->isDirty());

	inner->setVisible(false);
	// Hiding a view may itself invalidate its area, so this is cleared before the dirty mark is
	// tested.
	frame->takeInvalidRects();
	inner->setDirty(true);
	frame->idle();
	EXPECT_TRUE(frame->takeInvalidRects().empty()) << "invisible views are not redrawn";

	// Overlapping invalidations coalesce.
	lower->invalid();
	upper->invalid();
	// One rectangle around both, including the corners that neither view covers.
	EXPECT_EQ(frame->takeInvalidRects(), (std::vector<CRect>{CRect(0, 0, 150, 150)}));
}

// The change count moves with every change a reader of the tree must see,
// shown or hidden, and stays put while views are read, drawn, idle or set to
// what they already are.
TEST_F(FrameEvents, TheChangeCountMovesWithEveryChangeAndOnlyThen)
{
	auto* box = new CViewContainer(CRect(20, 120, 120, 190));
	frame->addView(box);
	auto* label = new CTextLabel(CRect(0, 0, 40, 20), "a");
	box->addView(label);
	auto* spare = new CView(CRect(0, 0, 5, 5));
	auto context = COffscreenContext::create(CPoint(200, 200));
	auto draw = [&] {
		context->beginDraw();
		frame->platformDrawRect(context, frame->getViewSize());
		context->endDraw();
	};
	// Settles the tree: pending dirty marks and rectangles are used up and everything is drawn
	// once, so no leftover work moves the count in the first rows.
	frame->idle();
	frame->takeInvalidRects();
	draw();
	struct Row
	{
		const char* what;
		std::function<void()> change;
		bool counts;
	};
	// The order matters, as each row works on the state left by the one before. "The same place"
	// needs "moved", and narrowing the maximum to 0.25 pulls the value down from 0.5, which the
	// "read" row then finds.
	const Row rows[] = {
	    {"moved", [&] { label->setViewSize(CRect(1, 0, 41, 20)); }, true},
	    {"the same place", [&] { label->setViewSize(CRect(1, 0, 41, 20)); }, false},
	    {"container hidden", [&] { box->setVisible(false); }, true},
	    {"caption while hidden", [&] { label->setText("b"); }, true},
	    {"the same caption", [&] { label->setText("b"); }, false},
	    {"value while hidden", [&] { label->setValue(0.5f); }, true},
	    {"the same value", [&] { label->setValue(0.5f); }, false},
	    {"dirty again while hidden", [&] { label->setDirty(true); }, true},
	    {"tag", [&] { label->setTag(7); }, true},
	    {"container shown", [&] { box->setVisible(true); }, true},
	    {"idle with the label dirty", [&] { frame->idle(); }, true},
	    {"faded", [&] { label->setAlphaValue(0.5f); }, true},
	    {"range narrowed under the value", [&] { label->setMax(0.25f); }, true},
	    {"added", [&] { box->addView(spare); }, true},
	    {"raised", [&] { box->changeViewZOrder(spare, 0); }, true},
	    {"removed", [&] { box->removeView(spare, false); }, true},
	    {"invalidated", [&] { label->invalid(); }, true},
	    {"drawn", [&] { draw(); }, false},
	    {"read", [&] { EXPECT_EQ(label->getValue(), 0.25f); }, false},
	    {"idle with nothing dirty", [&] { frame->idle(); }, false},
	};
	for (const Row& row : rows)
	{
		const uint64_t before = CView::changeCount();
		row.change();
		// Only whether the count moved is checked, not by how much, so one change may raise it
		// several times.
		EXPECT_EQ(CView::changeCount() != before, row.counts) << row.what;
	}
	// removeView with false left the test its reference to the view, which has to be given up
	// here.
	spare->forget();
}

TEST(Frame, OpenWithAParentNeedsAPlatformFactory)
{
	auto* frame = new CFrame(CRect(0, 0, 10, 10));
	// Only its address is used, as a parent that is not null; the factories here never look at it.
	int fakeParent = 0;
	setPlatformFrameFactory(nullptr);
	EXPECT_FALSE(frame->open(&fakeParent));
	setPlatformFrameFactory([](IPlatformFrameCallback*, const CRect&, void*, PlatformType,
	                           IPlatformFrameConfig*) -> IPlatformFrame* { return nullptr; });
	EXPECT_FALSE(frame->open(&fakeParent)) << "a failing factory";
	setPlatformFrameFactory(nullptr);
	EXPECT_FALSE(frame->isOpen());
	EXPECT_EQ(frame->getZoom(), 1.);
	frame->close();
}

// Records what the frame asks of its window.
struct FakePlatformFrame : IPlatformFrame
{
	// Static because the factory is a lambda without captures and the test never holds the window
	// object itself. The log must outlive the window, whose destructor still writes to it.
	static inline std::vector<std::string>* log = nullptr;
	static inline void* lastParent = nullptr;
	void invalidRect(const CRect& r) override
	{
		log->push_back("invalid " + std::to_string(int(r.getWidth())));
	}
	bool setSize(const CRect& r) override
	{
		log->push_back("size " + std::to_string(int(r.getWidth())) + "x" +
		               std::to_string(int(r.getHeight())));
		return true;
	}
	// Answering false means the window has no size to tell, so the frame must work from its own.
	// The mouse queries below do the same.
	bool getSize(CRect&) const override { return false; }
	void setMouseCursor(CCursorType t) override { log->push_back("cursor " + std::to_string(t)); }
	bool getCurrentMousePosition(CPoint&) const override { return false; }
	bool getCurrentMouseButtons(CButtonState&) const override { return false; }
	void paintNow() override {}
	CBitmap* takeScreenshot() override { return nullptr; }
	void* getPlatformRepresentation() const override { return nullptr; }
	void close() override { log->push_back("close"); }
	~FakePlatformFrame() override { log->push_back("deleted"); }
};

TEST(Frame, OpenedFrameDrivesItsPlatformWindow)
{
	std::vector<std::string> log;
	FakePlatformFrame::log = &log;
	setPlatformFrameFactory([](IPlatformFrameCallback*, const CRect&, void* parent, PlatformType,
	                           IPlatformFrameConfig*) -> IPlatformFrame* {
		FakePlatformFrame::lastParent = parent;
		// The frame takes over the window: the test never deletes it, yet expects "deleted" after
		// "close".
		return new FakePlatformFrame;
	});
	auto* frame = new CFrame(CRect(0, 0, 100, 50));
	int parent = 0;
	ASSERT_TRUE(frame->open(&parent));
	// The factory is global, so it is reset as soon as the frame is open; the window already made
	// is not affected.
	setPlatformFrameFactory(nullptr);
	EXPECT_EQ(FakePlatformFrame::lastParent, &parent);
	frame->setCursor(kCursorIBeam);
	frame->setSize(200, 80);
	frame->setSize(-1, 80); // refused
	frame->close();
	// Opening invalidates the whole width of 100. The accepted resize gives a size and then an
	// invalidation of 200, while the refused one leaves no entry.
	EXPECT_EQ(log, (std::vector<std::string>{"invalid 100", "cursor " + std::to_string(kCursorIBeam),
	                                         "size 200x80", "invalid 200", "close", "deleted"}));
}

} // namespace
} // namespace nbtest
