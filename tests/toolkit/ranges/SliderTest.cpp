// Drag arithmetic of the vertical slider and of the slider extension.

#include "tests/toolkit/ranges/RangesTestSupport.h"

#include "toolkit/controls/QVButton.h"
#include "toolkit/ranges/QVNewSliderExt.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/views/QVControl.h"

#include <cmath>

using namespace ranges_test;

namespace {

// A drag on a 100-pixel-high slider at 0.5: press at y 50, moves, release.
struct DragCase
{
	// Becomes the test's suffix in the generated suite, so it must be unique and consist of
	// letters, digits or underscores.
	const char* name;
	int bits;
	// Positions are absolute, not steps. An empty list means a press followed directly by the
	// release.
	std::vector<std::pair<double, int32_t>> moves; // pointer y, button state
	float expected;
};

// Each row of the table below becomes one test with its own slider and listener, so no drag state
// carries over between rows.
class SliderDrag : public ::testing::TestWithParam<DragCase>
{};

TEST_P(SliderDrag, ValueFollowsThePointerRelativeToThePress)
{
	const DragCase& c = GetParam();
	RecordingListener listener;
	QVVertSlider slider(CRect(0, 0, 20, 100), &listener, fourCC("TRIP"), 2, false, 0.5f, nullptr, nullptr, 1,
	                    nullptr);
	slider.bits = c.bits;
	CPoint p(10, 50);
	// The press carries the modifier of the first move, so a fine drag starts fine instead of
	// switching mode on its first move. The empty case is tested first because front() on an empty
	// vector is undefined.
	const int32_t first = c.moves.empty() ? kLButton : c.moves.front().second;
	slider.onMouseDown(p, buttons(first));
	for (const auto& [y, state] : c.moves)
	{
		CPoint q(10, y);
		slider.onMouseMoved(q, buttons(state));
	}
	// The release comes at the press point, not where the pointer last was. In Up10 the pointer
	// stopped at y 40 and is released at 50, yet 0.6 must stay.
	slider.onMouseUp(p, buttons());
	EXPECT_NEAR(slider.getValue(), c.expected, 1e-5);
	// One edit spans the whole gesture: a press without movement still opens and closes it, and
	// changing Shift half way must not open a second one.
	EXPECT_EQ(listener.begins, 1);
	EXPECT_EQ(listener.ends, 1);
}

const int32_t L = kLButton, S = kLButton | kShift;

// Moving up raises the value by pixels / 100, or pixels / 600 with Shift. Up10 gives 0.5 + 10 /
// 100 = 0.6. BeyondTop would reach 0.5 + 250 / 100 = 3 and is held at 1. In ShiftHalfWay the first
// move reaches 0.6, the repeated y 40 only changes the mode, and the last 6 pixels add 0.01 to
// give 0.61.
INSTANTIATE_TEST_SUITE_P(
    Table, SliderDrag,
    ::testing::Values(DragCase{"PressOnly", 8, {}, 0.5f}, DragCase{"Up10", 8, {{45, L}, {40, L}}, 0.6f},
                      DragCase{"Up10Fine", 8, {{45, S}, {40, S}}, 0.5f + 10.f / 600},
                      DragCase{"BeyondTop", 8, {{-200, L}}, 1.f},
                      DragCase{"BeyondBottom", 8, {{300, L}}, 0.f},
                      // Precision 0 drags without steps.
                      DragCase{"PrecisionZeroUp3", 0, {{47, L}}, 0.53f},
                      // Shift half way: continues from the value reached, six times slower.
                      DragCase{"ShiftHalfWay", 8, {{40, L}, {40, S}, {34, S}}, 0.6f + 6.f / 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VertSlider, ShiftSwitchReportsTheLastDraggedValue)
{
	RecordingListener listener;
	QVVertSlider slider(CRect(0, 0, 20, 100), &listener, fourCC("TRIP"), 2, false, 0.5f, nullptr, nullptr, 1,
	                    nullptr);
	slider.bits = 8;
	CPoint p(10, 50), q(10, 40);
	slider.onMouseDown(p, buttons());
	slider.onMouseMoved(q, buttons());
	const size_t before = listener.reports.size();
	// The pointer stays at y 40 and only Shift changes, so the extra report comes from the mode
	// switch alone and must carry 0.6, not the 0.5 of the press.
	slider.onMouseMoved(q, buttons(S));
	ASSERT_EQ(listener.reports.size(), before + 1);
	EXPECT_NEAR(listener.reports.back().value, 0.6f, 1e-5);
}

TEST(VertSlider, DoubleClickRestoresTheDefaultOnceAndHoldsIt)
{
	RecordingListener listener;
	QVVertSlider slider(CRect(0, 0, 20, 100), &listener, fourCC("TRIP"), 2, false, 0.3f, nullptr, nullptr, 1,
	                    nullptr);
	// Moves the value away from the default of 0.3, so that restoring it is visible. The single
	// report expected below also shows that this call reports nothing.
	slider.setValue(0.9f);
	CPoint p(10, 50);
	slider.onMouseDown(p, buttons(kLButton | kDoubleClick));
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_FLOAT_EQ(listener.reports[0].value, 0.3f);
	// The hand shakes by 0.2 pixels while the button is still down. That must not resume a drag
	// from the old 0.9.
	CPoint jitter(10, 50.2);
	slider.onMouseMoved(jitter, buttons());
	EXPECT_NEAR(slider.getValue(), 0.3f, 0.01);
}

// --- Slider extension ---

class ExtOwner : public QVControl
{
public:
	// The extension works through its owner, so the link has to be set before any of its mouse
	// methods is called.
	ExtOwner(IControlListener* l) : QVControl(CRect(0, 0, 50, 100), l, 1, 1) { ext.owner = this; }
	QVNewSliderExt ext;
};

// Travel from 0.05 to 0.95 of a 100-pixel-high owner leaves 90 pixels for the full range, so 9
// pixels up add 9 / 90 = 0.1.
TEST(SliderExt, TravelFractionsScaleTheDrag)
{
	RecordingListener listener;
	ExtOwner owner(&listener);
	owner.ext.travelStart = 0.05f;
	owner.ext.travelEnd = 0.95f;
	owner.ext.value = 0.5f;
	CPoint p(10, 50), q(10, 41);
	owner.ext.onMouseDownSlider(p, buttons());
	owner.ext.onMouseMovedSlider(q, buttons());
	EXPECT_NEAR(owner.ext.value, 0.6f, 1e-5);
	// The one report belongs to the move; the press has added none.
	EXPECT_EQ(listener.reports.size(), 1u);
	owner.ext.onMouseUpSlider(q, buttons());
	EXPECT_FALSE(owner.QVViewExt::editing);
}

// Three bits give 2^3 - 1 = 7 steps, so each value reached must be a whole number of sevenths.
TEST(SliderExt, PrecisionThreeGivesSevenths)
{
	RecordingListener listener;
	ExtOwner owner(&listener);
	owner.bits = 3;
	CPoint p(10, 100);
	owner.ext.onMouseDownSlider(p, buttons());
	// Visits 27 heights from 99 down to 2.8. The uneven spacing of 3.7 pixels puts the pointer
	// between steps as well as near them.
	for (double y = 99; y >= 0; y -= 3.7)
	{
		CPoint q(10, y);
		owner.ext.onMouseMovedSlider(q, buttons());
		const double sevenths = owner.ext.value * 7;
		EXPECT_NEAR(sevenths, std::round(sevenths), 1e-4) << y;
	}
}

// Without a press there is no starting point to measure from: the move is declined and unreported,
// and a stray release must not leave an edit open.
TEST(SliderExt, MovementWithoutAPressIsIgnored)
{
	RecordingListener listener;
	ExtOwner owner(&listener);
	CPoint q(10, 20);
	EXPECT_EQ(owner.ext.onMouseMovedSlider(q, buttons()), kMouseEventNotImplemented);
	EXPECT_TRUE(listener.reports.empty());
	owner.ext.onMouseUpSlider(q, buttons());
	EXPECT_FALSE(owner.QVViewExt::editing);
}

TEST(SliderExt, DoubleClickSetsTheDefaultAndClosesTheEdit)
{
	RecordingListener listener;
	ExtOwner owner(&listener);
	owner.ext.defaultValue = 0.25f;
	owner.ext.value = 0.8f;
	CPoint p(10, 50);
	// The plain press opens an edit and no release follows, so the double click arrives with that
	// edit still open and has to close it itself.
	owner.ext.onMouseDownSlider(p, buttons());
	EXPECT_TRUE(owner.QVViewExt::editing);
	owner.ext.onMouseDownSlider(p, buttons(kLButton | kDoubleClick));
	EXPECT_FLOAT_EQ(owner.ext.value, 0.25f);
	EXPECT_EQ(listener.reports.size(), 1u);
	EXPECT_FALSE(owner.QVViewExt::editing);
}

} // namespace

namespace {

// With no earlier drag, the switch to fine mode has to continue from the value at the press, not
// from a leftover dragged value.
TEST(VertSlider, ShiftBeforeAnyMoveKeepsTheValue)
{
	RecordingListener listener;
	QVVertSlider slider(CRect(0, 0, 20, 100), &listener, fourCC("TRIP"), 2, false, 0.5f, nullptr, nullptr, 1,
	                    nullptr);
	CPoint p(10, 50);
	slider.onMouseDown(p, buttons());
	slider.onMouseMoved(p, buttons(S));
	EXPECT_FLOAT_EQ(slider.getValue(), 0.5f);
}

} // namespace

#include "toolkit/views/QV_Help_View.h"

namespace {

TEST(VertSlider, RightClickTogglesHelpOnlyWhenReleasedInPlace)
{
	// Declared before the slider, so it is destroyed after the slider that points to it.
	QV_Help_View help(CRect(0, 0, 50, 50), nullptr, 0, 1);
	QVVertSlider slider(CRect(0, 0, 20, 100), nullptr, fourCC("TRIP"), 2, false, 0.5f, nullptr, nullptr, 1,
	                    &help);
	CPoint p(10, 50), beside(11, 50);
	slider.onMouseDown(p, buttons(kRButton));
	// One pixel to the side is already enough to cancel the toggle.
	slider.onMouseUp(beside, buttons(kRButton));
	EXPECT_EQ(help.helpItem, nullptr);
	slider.onMouseDown(p, buttons(kRButton));
	slider.onMouseUp(p, buttons(kRButton));
	EXPECT_EQ(help.helpItem, static_cast<QVExt*>(&slider));
	// The same click again on the item being shown clears it.
	slider.onMouseDown(p, buttons(kRButton));
	slider.onMouseUp(p, buttons(kRButton));
	EXPECT_EQ(help.helpItem, nullptr);
}

} // namespace
