// A memory page of the current jack applied to the jack page: the rows of
// each pedal type, the firmware's forms of the input editors, the unit
// picture and the state kept per jack; and the round trip with a simulated
// unit, whose pages answer the editor's jack selection and its settings.
#include "tests/app/editor/HeadlessEditor.h"

#include "app/editor/ControlTags.h"
#include "app/editor/jackpage/PageDecoder.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "core/link/JackCommands.h"
#include "platform/gui/CFrame.h"
#include "sim/SimUnit.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <cstring>

using editor_test::HeadlessEditor;
using editor_test::listedControl;
using editor_test::pageControl;
using editor_test::pageView;

namespace {

void putWord(PedalMem3& page, int offset, int value)
{
	page.bytes[offset] = value & 0xFF;
	page.bytes[offset + 1] = value >> 8;
}

float fieldValue(QVCombinationTextEdit* edit) { return edit->field->getValue(); }

class MemoryPage : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(h.attach());
		oxuf.curJack = 1;
		oxuf.closeOverlaysRequest = 0;
		pluginMode = 0;
	}
	void TearDown() override
	{
		oxuf.curJack = 0;
		pluginMode = 0;
	}

	HeadlessEditor h;
};

} // namespace

TEST_F(MemoryPage, PianoPedalsShowOutputs1_2_0InRows0_1_2)
{
	h.showJackPage(kPedalPiano, 2, 9, 5);
	PedalMem3 page{};
	const int modes[3] = {10, 11, 3}; // page outputs 0, 1, 2
	page.bytes[6] = modes[0];
	page.bytes[7] = modes[1];
	page.bytes[18] = modes[2];
	page.bytes[3] = 30;
	page.bytes[4] = 40;
	page.bytes[17] = 50;
	page.bytes[1] = 2;
	page.bytes[2] = 3;
	page.bytes[16] = 4;
	page.bytes[5] = 0x10 | 0x80; // output 0 toggle, output 1 momentary
	page.bytes[19] = 0x01;       // output 2 invert
	h.editor->jackPage().processPreset(page, kPedalPiano);

	Editor& e = *h.editor;
	const int rowOutput[3] = {1, 2, 0};
	const int numbers[3] = {30, 40, 50};
	const int channels[3] = {2, 3, 4};
	for (int i = 0; i < 3; ++i)
	{
		SCOPED_TRACE(i);
		const int p = rowOutput[i];
		EXPECT_EQ(oxuf.modeRequest[i].load(), modes[p]);
		EXPECT_FLOAT_EQ(fieldValue(listedControl<QVStackedNumericTextEdit>(e, "ccEdit", i)),
		                numbers[p] / 127.f);
		EXPECT_FLOAT_EQ(fieldValue(listedControl<QVStackedNumericTextEdit>(e, "channelEdit", i)),
		                (channels[p] - 1) / 16.f);
		EXPECT_EQ(listedControl<InputType>(e, "inputType", i)->getValue(), p == 1 ? 1.f : 0.f);
		EXPECT_EQ(listedControl<QVTextButton>(e, "toggleButton", i)->getValue(), p == 0 ? 1.f : 0.f);
		EXPECT_EQ(listedControl<QVTextButton>(e, "invertButton", i)->getValue(), p == 2 ? 1.f : 0.f);
	}
	// The modes of every jack whose page was seen, in page order.
	EXPECT_EQ(curDeviceStatus.outputModes[1][0], 10);
	EXPECT_EQ(curDeviceStatus.outputModes[1][1], 11);
	EXPECT_EQ(curDeviceStatus.output3Modes[1], 3);
	EXPECT_EQ(oxuf.closeOverlaysRequest.load(), 2);
	for (int k = 0; k < 4; ++k)
		EXPECT_EQ(e.views().device->jacks[k]->selected, k == 1) << k;
}

TEST_F(MemoryPage, ChannelScaleByFirmwareAndUnvalidatedBytes)
{
	const struct
	{
		int minor;
		int channel;
		float shown;
		int realtimeState;
	} cases[] = {
	    {5, 16, 15 / 16.f, 0},
	    {4, 16, 1.f, 0},
	    {5, 2, 1 / 16.f, 1},
	    {5, 3, 2 / 16.f, 2},
	    // Channel 0 is cached as it comes; the field holds its own range.
	    {5, 0, 0.f, 2},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "2." << c.minor << " channel " << c.channel);
		h.showJackPage(kPedalFootswitch, 2, c.minor, 0);
		PedalMem3 page{};
		page.bytes[1] = static_cast<std::uint8_t>(c.channel);
		page.bytes[6] = 63; // a mode no menu offers
		h.editor->jackPage().processPreset(page, kPedalFootswitch);
		EXPECT_EQ(h.editor->jackPage().outputModeOf(0), 63);
		EXPECT_FLOAT_EQ(fieldValue(pageControl<QVStackedNumericTextEdit>(*h.editor, ControlTag::kChannel, 0)),
		                c.shown);
		EXPECT_EQ(pageControl<QVMultiValueSwitch>(*h.editor, ControlTag::kRealtime[0], 0)->getSelected(),
		          c.realtimeState);
	}
}

TEST_F(MemoryPage, FootswitchLeavesCurveAndHiHatRangeAlone)
{
	h.showJackPage(kPedalExpression, 2, 9, 5);
	Editor& e = *h.editor;
	PedalMem3 expression{};
	putWord(expression, 16, 10000);
	putWord(expression, 18, 20000);
	putWord(expression, 26, 300);
	putWord(expression, 30, 900);
	e.jackPage().processPreset(expression, kPedalExpression);
	EXPECT_FLOAT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getPointA().x,
	                10000 / 65535.f);
	EXPECT_FLOAT_EQ(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin)->field->getValue(),
	    300 / 1023.f);
	EXPECT_FLOAT_EQ(pageControl<QVVertSlider>(e, ControlTag::kThreshold)->getValue(), 900 / 1023.f);
	EXPECT_FLOAT_EQ(pageView<VertInd>(e)->hihatThreshold, 300 / 1023.f);

	PedalMem3 footswitch{};
	for (int k = 16; k < 32; ++k)
		footswitch.bytes[k] = 0x77;
	e.jackPage().processPreset(footswitch, kPedalFootswitch);
	EXPECT_FLOAT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getPointA().x,
	                10000 / 65535.f);
	EXPECT_FLOAT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getPointA().y,
	                20000 / 65535.f);
	EXPECT_FLOAT_EQ(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin)->field->getValue(),
	    300 / 1023.f);
	EXPECT_FLOAT_EQ(pageControl<QVVertSlider>(e, ControlTag::kThreshold)->getValue(), 900 / 1023.f);
}

TEST_F(MemoryPage, InputEditorsByFirmware)
{
	Editor& e = *h.editor;
	PedalMem3 page{};
	putWord(page, 32, 65535 / 2);
	putWord(page, 34, 0);
	putWord(page, 36, 0);
	page.bytes[38] = 0x02; // position tracking relative
	page.bytes[40] = 51;
	page.bytes[41] = 255;
	page.bytes[5] = 0x08; // smoothing below 2.8

	h.showJackPage(kPedalExpression, 2, 8, 1);
	const bool scanShown =
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kScanTime)->isVisible();
	e.jackPage().processPreset(page, kPedalExpression);
	EXPECT_STREQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kScanTime)->titleText, "GAIN");
	EXPECT_STREQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kWeight)->titleText, "TRAVEL");
	EXPECT_STREQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin)->titleText, "MIN");
	EXPECT_EQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kScanTime)->settings.meterColor,
	          VSTGUI::CColor(255, 0, 0, 255));
	EXPECT_FALSE(pageControl<QVTextButton>(e, ControlTag::kSmoothing)->isVisible());
	EXPECT_NEAR(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSmoothingAmount)->field->getValue(),
	    0.5f, 1e-4);
	EXPECT_TRUE(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSmoothingAmount)->field->enabled);
	// A scan word of 0 hides nothing.
	EXPECT_EQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kScanTime)->isVisible(),
	          scanShown);
	EXPECT_EQ(pageControl<QVMultiValueSwitch>(e, ControlTag::kReleaseBehavior)->getSelected(), 0);
	EXPECT_EQ(pageControl<QVMultiValueSwitch>(e, ControlTag::kPositionTracking)->getSelected(), 1);
	EXPECT_FLOAT_EQ(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kDeadZone)->field->getValue(), 0.2f);
	EXPECT_FLOAT_EQ(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSwitchStyle)->field->getValue(), 0.f);

	h.showJackPage(kPedalExpression, 2, 8, 0);
	e.jackPage().processPreset(page, kPedalExpression);
	EXPECT_STREQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kScanTime)->titleText, "TIME");
	EXPECT_STREQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kWeight)->titleText, "WEIGHT");
	EXPECT_STREQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kHiHatMin)->titleText,
	             "THRESH");

	h.showJackPage(kPedalExpression, 2, 7, 0);
	putWord(page, 36, 30000);
	e.jackPage().processPreset(page, kPedalExpression);
	EXPECT_FALSE(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kScanTime)->isVisible())
	    << "hidden below 2.8 whatever the page holds";
	EXPECT_STREQ(pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kWeight)->titleText, "PEAK");
	EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kSmoothing)->getValue(), 1.f);
	EXPECT_EQ(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSmoothingAmount)->field->getValue(),
	    0.f);
	EXPECT_FALSE(
	    pageControl<QVStackedNumericTextEditNoArrows>(e, ControlTag::kSmoothingAmount)->field->enabled);
}

// A hi-hat output shows the threshold slider; when the page of a unit of
// another firmware takes its place (the current unit pulled), the slider is
// there only from 2.8.1, and a drag where it stood tells an older unit
// nothing.
TEST_F(MemoryPage, ThresholdSliderOnlyFrom281AfterAUnitChange)
{
	using namespace VSTGUI;
	Editor& e = *h.editor;
	CFrame* frame = e.getFrame();
	const struct
	{
		int minor, patch;
		bool shown;
	} cases[] = {{9, 5, true}, {8, 1, true}, {8, 0, false}, {7, 2, false}};
	std::uint64_t time = 0;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(::testing::Message() << "2." << c.minor << "." << c.patch);
		h.showJackPage(kPedalExpression, 2, 9, 5);
		const int modes[3] = {10, 1, 1};
		const int subModes[3] = {0, 0, 0};
		h.setModes(modes, subModes);
		auto* slider = pageControl<QVVertSlider>(e, ControlTag::kThreshold);
		ASSERT_TRUE(slider->isVisible());

		h.showJackPage(kPedalExpression, 2, c.minor, c.patch);
		h.applyPage({{10}, {1}, {1}});
		EXPECT_EQ(slider->isVisible(), c.shown);

		CRect r = slider->getViewSize();
		slider->translateToGlobal(r);
		// Its left edge, beside the level bar it stands over.
		CPoint at(r.left + 0.1 * r.getWidth(), r.getCenter().y);
		HeadlessEditor::takeCommands();
		frame->platformOnMouseMoved(at, CButtonState());
		frame->platformOnMouseDown(at, CButtonState(kLButton), time += 1000);
		for (int step = 0; step < 5; ++step)
		{
			at.y -= r.getHeight() / 20;
			frame->platformOnMouseMoved(at, CButtonState(kLButton));
		}
		frame->platformOnMouseUp(at, CButtonState(kLButton));
		int thresholds = 0;
		for (const auto& command : editor_test::commandsOf(HeadlessEditor::takeCommands()))
			thresholds += command.code == JackCommand::kThreshold;
		EXPECT_EQ(thresholds > 0, c.shown);
	}
}

TEST_F(MemoryPage, CurveLinkGesturesReadOutsAndPluginMode)
{
	h.showJackPage(kPedalExpression, 2, 9, 5);
	Editor& e = *h.editor;
	std::strcpy(pageView<Ped>(e)->readOuts[3], "64");
	std::strcpy(pageView<Ped>(e)->readOuts[4], "12");
	pluginMode = 0x02;
	PedalMem3 page{};
	page.bytes[6] = 3 | 3 << 6;         // Note, linked
	page.bytes[5] = 0x10 | 0x04 | 0x20; // output 0 toggle and curve on, output 1 toggle
	putWord(page, 8, 65535);
	e.jackPage().processPreset(page, kPedalExpression);
	EXPECT_TRUE(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->isCurveOn());
	EXPECT_FLOAT_EQ(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->getStartLevel(), 1.f);
	EXPECT_EQ(pageControl<QVNewTextButton>(e, ControlTag::kBehaviour, 3)->getValue(), 1.f);
	EXPECT_TRUE(pageControl<GestureSwitches>(e, ControlTag::kGestures)->shown);
	// Kept only for mode 9 with toggle, which a translated page never holds.
	EXPECT_STREQ(pageView<Ped>(e)->readOuts[3], "");
	EXPECT_STREQ(pageView<Ped>(e)->readOuts[4], "");
	EXPECT_EQ(e.windowState().pluginModeRequest, 0x02);

	page.bytes[5] = 0;
	page.bytes[6] = 3;
	e.jackPage().processPreset(page, kPedalExpression);
	EXPECT_FALSE(pageControl<CubicCurveWithWaveform>(e, ControlTag::kCurve)->isCurveOn());
	EXPECT_FALSE(pageControl<GestureSwitches>(e, ControlTag::kGestures)->shown);
	EXPECT_EQ(pageControl<QVNewTextButton>(e, ControlTag::kBehaviour, 3)->getValue(), 0.f);
}

// The simulated unit's page, asked for as the editor selects a jack
// (commands 76 and 2), lands in the cache; a setting changed by command
// comes back in the next page, also in the old numbering.
TEST_F(MemoryPage, RoundTripWithASimulatedUnit)
{
	const struct
	{
		int kind;
		std::array<std::int8_t, 4> version;
	} units[] = {
	    {0, {2, 9, 5, 17}}, {3, {2, 9, 5, 17}}, {7, {2, 9, 5, 17}}, {7, {2, 9, 2, 0}}, {0, {2, 9, 4, 0}}};
	for (const auto& u : units)
	{
		SCOPED_TRACE(testing::Message() << "kind " << u.kind << " firmware 2.9." << int(u.version[2]));
		nbsim::SimUnit::Config config;
		config.version = u.version;
		auto unit = nbsim::SimUnit::create(config);
		unit->attachedChanged(true);
		const auto write = [&](int code, float v, int b1, int b2) {
			nbsim::Report r{};
			r[0] = static_cast<std::uint8_t>(code);
			r[1] = static_cast<std::uint8_t>(b1);
			r[2] = static_cast<std::uint8_t>(b2);
			std::memcpy(r.data() + 4, &v, sizeof v);
			unit->interruptWrite(0x02, r.data(), 64, 100);
		};
		// The next 0x9E handed to the editor as the dispatcher does, and the
		// tick that lays the outputs out for the page's modes (which may drop
		// a sub-mode the column's mode does not offer, so the page's one is
		// read aside).
		int decodedSubMode0 = -1;
		const auto applyNextPage = [&] {
			// The last 0x9E waiting (command 2 is also answered with 0xA1).
			nbsim::Report r{}, next{};
			while (unit->pendingReports() > 0)
				if (unit->interruptRead(0x81, next.data(), 64, 100) == 64 && next[0] == 0x9E)
					r = next;
			ASSERT_EQ(r[0], 0x9E);
			ASSERT_EQ(r[1], oxuf.curJack.load());
			PedalMem3 page;
			std::memcpy(page.bytes, r.data() + 4, 48);
			h.editor->jackPage().processPreset(page, static_cast<OX_PedalType>(r[54]));
			decodedSubMode0 = readModeByte(page.bytes[6]).sub;
			h.tick();
			for (int o = 0; o < 3; ++o)
				EXPECT_EQ(oxuf.modeRequest[o].load(), 0) << "served, output " << o;
		};
		h.showJackPage(static_cast<OX_PedalType>(u.kind), u.version[0], u.version[1], u.version[2]);
		write(76, 1 / 127.f, 1, 0);
		write(10, u.kind / 127.f, 1, 0);
		write(2, 0.f, 1, 0);
		applyNextPage();

		Editor& e = *h.editor;
		const int outputs = u.kind == 0 ? 2 : 3;
		for (int o = 0; o < outputs; ++o)
		{
			// Channel 1, a momentary switch, Max at the top.
			EXPECT_EQ(e.jackPage().outputModeOf(o), 1) << o;
			EXPECT_FLOAT_EQ(fieldValue(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, o)),
			                0.f)
			    << o;
			EXPECT_EQ(pageControl<InputType>(e, ControlTag::kSwitchType, o)->getValue(), 1.f) << o;
			EXPECT_FLOAT_EQ(fieldValue(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, o)), 1.f)
			    << o;
		}
		const int row1 = u.kind == 7 ? 0 : 1; // where page output 1 shows
		EXPECT_EQ(listedControl<InputType>(e, "inputType", row1)->getValue(), 1.f);

		// Output 1's channel to 5 and its number to 99, as the editor sends
		// them for this firmware.
		const bool old = u.version[2] < 3;
		write(old ? 15 : 14, 4 / 15.f, 1, 1);
		applyNextPage();
		write(old ? 16 : 15, 99 / 127.f, 1, 1);
		applyNextPage();
		EXPECT_FLOAT_EQ(fieldValue(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kChannel, 1)),
		                4 / 16.f);
		EXPECT_FLOAT_EQ(fieldValue(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kNumber, 1)),
		                99 / 127.f);
		// A mode with a sub-mode: the old packed number before 2.9.4.7.
		if (u.version[2] >= 5)
		{
			write(32, 2 / 127.f, 1, 0);
			applyNextPage();
			write(70, 2 / 255.f, 1, 0);
		}
		else
			write(32, 8 / 127.f, 1, 0); // makeOldMode(2, 2, 0)
		applyNextPage();
		EXPECT_EQ(e.jackPage().outputModeOf(0), 2);
		EXPECT_EQ(decodedSubMode0, 2);
	}
}
