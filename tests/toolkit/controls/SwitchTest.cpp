// The multi-value switch's states, wrap and wheel, and the step arrows.

#include "tests/toolkit/controls/ButtonsTestSupport.h"

#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVMultiValueSwitch.h"

#include <string>
#include <vector>

using namespace buttons_test;

namespace {

// Checks how a multi-value switch steps through its states and how the step arrows report clicks
// and pass on the wheel. makeSwitch builds a push-button switch whose states are numbered from 0
// in label and name; the caller must give it to a frame or call forget(). A left press steps the
// switch and reports the state divided by 255, while setSelected and the wheel change the shown
// state silently. Adding states leaves the last one selected, so tests that depend on the start
// call setSelected first.
QVMultiValueSwitch* makeSwitch(IControlListener* listener, int states)
{
	auto* s = new QVMultiValueSwitch(CRect(10, 10, 60, 30), listener, 77, "Sort", 1.f, nullptr);
	for (int i = 0; i < states; ++i)
	{
		const std::string label = "L" + std::to_string(i);
		const std::string name = "State " + std::to_string(i);
		s->addState(label.c_str(), name.c_str());
	}
	s->setPushButton(true);
	return s;
}

// A wrapLimit of -1 wraps after the last state, while a limit of 2 on four states gives 1, 0, 1,
// 0. The length of shown also sets the number of clicks, and it must not be empty because the test
// reads its last entry.
struct ClickCase
{
	const char* name;
	int states;
	int wrapLimit;
	int start;
	std::vector<int> shown;
};

// GoogleTest finds this overload by argument type and prints the case's name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class SwitchClicks : public ::testing::TestWithParam<ClickCase>
{};

} // namespace

TEST_P(SwitchClicks, StepWrapAndReportStateOver255)
{
	const ClickCase& c = GetParam();
	HeadlessFrame host(200, 100);
	RecordingListener listener;
	auto* s = makeSwitch(&listener, c.states);
	s->wrapLimit = c.wrapLimit;
	s->setSelected(c.start);
	host.frame->addView(s);
	CPoint where(20, 20);
	std::vector<int> shown;
	for (size_t i = 0; i < c.shown.size(); ++i)
	{
		// Each press steps on its own, with no release between them.
		EXPECT_EQ(s->onMouseDown(where, CButtonState(kLButton)), kMouseEventHandled);
		shown.push_back(s->getSelected());
	}
	EXPECT_EQ(shown, c.shown);
	ASSERT_EQ(listener.reports.size(), c.shown.size());
	// The divisor does not depend on the number of states: state 2 reports 2 / 255, about 0.0078,
	// whether there are three states or eight.
	for (size_t i = 0; i < c.shown.size(); ++i)
		EXPECT_FLOAT_EQ(listener.reports[i].value, c.shown[i] / 255.f);
	const std::string expectedName = "State " + std::to_string(c.shown.back());
	EXPECT_STREQ(s->offText, expectedName.c_str()) << "the tooltip names the state";
}

// The single-state case stays at 0 yet still expects a report for each press. The names become
// parts of the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, SwitchClicks,
                         ::testing::Values(ClickCase{"three_states_wrap", 3, -1, 0, {1, 2, 0, 1}},
                                           ClickCase{"wrap_limit_two_of_four", 4, 2, 0, {1, 0, 1, 0}},
                                           ClickCase{"single_state", 1, -1, 0, {0, 0}},
                                           ClickCase{"eight_states", 8, -1, 6, {7, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultiValueSwitch, WheelStepsTheShownStateOnly)
{
	HeadlessFrame host(200, 100);
	RecordingListener listener;
	auto* s = makeSwitch(&listener, 4);
	s->bits = 8;
	s->setSelected(0);
	host.frame->addView(s);
	CPoint where(20, 20);
	EXPECT_TRUE(s->onWheel(where, kMouseWheelAxisY, 1.f, CButtonState()));
	EXPECT_TRUE(s->onWheel(where, kMouseWheelAxisY, 1.f, CButtonState()));
	EXPECT_EQ(s->getSelected(), 2);
	EXPECT_TRUE(listener.reports.empty());
	// The control's value stays at 0 although state 2 is shown, so the two may differ after a
	// wheel turn.
	EXPECT_FLOAT_EQ(s->getValue(), 0);
	// Two more steps from 2 would reach 4, but the last of four states is 3.
	s->onWheel(where, kMouseWheelAxisY, 1.f, CButtonState());
	s->onWheel(where, kMouseWheelAxisY, 1.f, CButtonState());
	EXPECT_EQ(s->getSelected(), 3) << "the wheel does not wrap";
	s->onWheel(where, kMouseWheelAxisY, -1.f, CButtonState());
	EXPECT_EQ(s->getSelected(), 2);
	// The press goes on from the state the wheel left, from 2 to 3, and only now is anything
	// reported.
	s->onMouseDown(where, CButtonState(kLButton));
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_FLOAT_EQ(listener.reports[0].value, 3 / 255.f);
}

TEST(MultiValueSwitch, SelectionIsClampedAndSilent)
{
	RecordingListener listener;
	auto* s = makeSwitch(&listener, 4);
	// With four states, 9 is clamped to 3 and -5 to 0.
	s->setSelected(9);
	EXPECT_EQ(s->getSelected(), 3);
	s->setSelected(-5);
	EXPECT_EQ(s->getSelected(), 0);
	EXPECT_TRUE(listener.reports.empty());
	s->forget();

	// Without states there is nothing to clamp to, so the selection is -1 and a press must not
	// step or report from it.
	auto* empty = makeSwitch(&listener, 0);
	empty->setSelected(2);
	EXPECT_EQ(empty->getSelected(), -1);
	CPoint where(20, 20);
	empty->onMouseDown(where, CButtonState(kLButton));
	EXPECT_TRUE(listener.reports.empty()) << "a switch without states reports nothing";
	empty->forget();
}

TEST(MultiValueSwitch, RefusesANinthStateAndCutsLongTexts)
{
	auto* s = makeSwitch(nullptr, 8);
	// The refused state changes neither the count nor the selection, which stays on the eighth
	// state, index 7.
	EXPECT_FALSE(s->addState("L8", "State 8"));
	EXPECT_EQ(s->stateCount, 8);
	EXPECT_EQ(s->getSelected(), 7);
	s->forget();

	auto* cut = makeSwitch(nullptr, 0);
	cut->addState(std::string(40, 'l').c_str(), std::string(100, 'n').c_str());
	EXPECT_EQ(std::string(cut->labels[0]), std::string(31, 'l'));
	EXPECT_EQ(std::string(cut->names[0]), std::string(63, 'n'));
	cut->forget();
}

TEST(MultiValueSwitch, DotsKeepClearOfTheBottomEdge)
{
	// Labels empty and no frame: every light pixel is a dot.
	HeadlessFrame host(120, 140);
	auto* s = new QVMultiValueSwitch(CRect(10, 20, 110, 120), nullptr, 77, "Sort", 1.f, nullptr);
	for (int i = 0; i < 3; ++i)
		s->addState("", "State");
	host.frame->addView(s);
	auto image = host.render();
	// Rows are scanned downwards, so the last hit is the lowest light pixel. If none is found the
	// value stays at -1 and the ASSERT below fails, so an empty picture cannot pass. The frame's
	// background has a red of 40, below the threshold of 60.
	int lowest = -1;
	for (int y = 20; y < 120; ++y)
		for (int x = 10; x < 110; ++x)
			if (pixelAt(image, x, y).red > 60)
				lowest = y;
	ASSERT_GT(lowest, 20);
	// The switch is 100 high and its lowest seventh begins at 600 / 7, about 86, below its top at
	// 20.
	EXPECT_LE(lowest, 20 + 86) << "dots within the lowest seventh of the switch";
}

TEST(MultiValueSwitch, DisabledOrOtherButtonsDoNotStep)
{
	HeadlessFrame host(200, 100);
	RecordingListener listener;
	auto* s = makeSwitch(&listener, 3);
	s->setSelected(0);
	host.frame->addView(s);
	CPoint where(20, 20);
	// Right and middle presses are consumed without a step; a disabled switch also consumes the
	// left press, but with a different result.
	EXPECT_EQ(s->onMouseDown(where, CButtonState(kRButton)), kMouseEventHandled);
	EXPECT_EQ(s->onMouseDown(where, CButtonState(kMButton)), kMouseEventHandled);
	s->setEnabled(false);
	EXPECT_EQ(s->onMouseDown(where, CButtonState(kLButton)),
	          kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	EXPECT_EQ(s->getSelected(), 0);
	EXPECT_TRUE(listener.reports.empty());
}

// --- Step arrows ---

namespace {

// Keeps each wheel distance and answers true, so a test can see both that the arrow forwarded the
// event and that it returned the field's answer.
class WheelField : public CView
{
public:
	WheelField() : CView(CRect(0, 0, 30, 20)) {}
	bool onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState&) override
	{
		distances.push_back(distance);
		return true;
	}
	std::vector<float> distances;
};

} // namespace

TEST(ControlArrow, TagsColoursAndPushMode)
{
	const CColor colour(255, 255, 255, 25);
	// The fifth argument is the direction, which decides the tag, and the last one is the style.
	QVControlArrow down(CRect(0, 0, 10, 10), nullptr, 1.f, colour, -1, 0);
	QVControlArrow up(CRect(0, 0, 10, 10), nullptr, 1.f, colour, 1, 1);
	EXPECT_EQ(down.getTag(), 0x6C656674);
	EXPECT_EQ(up.getTag(), 0x72676874);
	EXPECT_EQ(down.offColor, colour);
	EXPECT_EQ(down.onColor, colour);
	EXPECT_TRUE(down.pushButton);
	EXPECT_EQ(up.style, 1);
}

TEST(ControlArrow, ClickReportsAndKeepsTheValue)
{
	HeadlessFrame host(200, 100);
	RecordingListener listener;
	auto* arrow = new QVControlArrow(CRect(0, 0, 10, 10), &listener, 1.f, kWhiteCColor, 1, 0);
	host.frame->addView(arrow);
	host.press(CPoint(5, 5));
	host.release(CPoint(5, 5));
	ASSERT_EQ(listener.reports.size(), 1u);
	EXPECT_EQ(listener.reports[0].tag, QVControlArrow::kTagUp);
	// The value is back at 0 after the click, so the listener must tell the arrows apart by tag
	// and not by a lasting value.
	EXPECT_FLOAT_EQ(arrow->getValue(), 0);
}

TEST(ControlArrow, WheelGoesToItsNumberField)
{
	QVControlArrow arrow(CRect(0, 0, 10, 10), nullptr, 1.f, kWhiteCColor, -1, 0);
	CPoint where(5, 5);
	EXPECT_FALSE(arrow.onWheel(where, kMouseWheelAxisY, 1.f, CButtonState())) << "no field: not handled";
	auto* field = new WheelField;
	arrow.setNumberField(field);
	// The distance must arrive with its sign and size unchanged, since the field needs both to
	// know which way and how far to step.
	EXPECT_TRUE(arrow.onWheel(where, kMouseWheelAxisY, -2.f, CButtonState()));
	EXPECT_EQ(field->distances, std::vector<float>{-2.f});
	field->forget();
}
