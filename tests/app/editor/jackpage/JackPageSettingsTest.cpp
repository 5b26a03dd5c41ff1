// Report 0x81: the live levels and each sub-code of a jack setting, jacks
// that the unit cannot have, and the jack following of a sensed pedal or a
// pressed switch with its quiet period.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/core/state/TestClock.h"

#include "app/editor/ControlTags.h"
#include "app/editor/jackpage/PedalMem3.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/Ped.h"
#include "core/link/ReportCodes.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVNumericTextEdit.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/views/QVMovableViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace VSTGUI;
using editor_test::Command;
using editor_test::commandsOf;
using editor_test::HeadlessEditor;
using editor_test::pageControl;
using editor_test::pageView;

namespace {

// Time that the hand clock hands out. Tests set or advance it directly, so how far a quiet period
// has run never depends on how fast the test runs.
std::int64_t fakeNow = 0;
testclock::HandClock fakeClock(fakeNow);

// Builds a report with its sub-code in byte 4 and the jack in byte 5. Byte 2 stays 0, where a
// report from liveLevels() carries 7.
packetBuf jackSetting(int code, int jack, int v, int byte1 = 0, int byte3 = 0, int byte6 = 0, int byte7 = 0)
{
	packetBuf r{};
	r.data[0] = 0x81;
	r.data[1] = static_cast<std::uint8_t>(byte1);
	r.data[3] = static_cast<std::uint8_t>(byte3);
	r.data[4] = static_cast<std::uint8_t>(code);
	r.data[5] = static_cast<std::uint8_t>(jack);
	r.data[6] = static_cast<std::uint8_t>(byte6);
	r.data[7] = static_cast<std::uint8_t>(byte7);
	// The value travels low byte first: 812 is 0x032C, so byte 8 holds 0x2C and byte 9 holds 0x03.
	r.data[8] = static_cast<std::uint8_t>(v & 0xFF);
	r.data[9] = static_cast<std::uint8_t>(v >> 8);
	return r;
}

// Packs the three floats bit for bit at bytes 4, 8 and 12. memcpy avoids reading or writing a
// float through a byte pointer, and lets NaN and infinity through unchanged.
packetBuf liveLevels(float f1, float f2, float f3)
{
	packetBuf r{};
	r.data[0] = 0x81;
	r.data[2] = 7;
	std::memcpy(r.data + 4, &f1, 4);
	std::memcpy(r.data + 8, &f2, 4);
	std::memcpy(r.data + 12, &f3, 4);
	return r;
}

// Replaces the whole stored record, so every field other than the two set here goes back to zero.
void setModel(int type)
{
	OndixDevMem h{};
	h.layoutVersion = 13;
	h.typeColour = static_cast<std::uint8_t>(type);
	curDevMem.store(h);
}

class JackSettings : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal failure here makes GoogleTest skip the test body, so the tests can use the
		// editor without checking it again.
		ASSERT_TRUE(h.attach());
		h.showJackPage(kPedalExpression, 2, 9, 5);
		setModel(1); // four jacks
		oxuf.curJack = 0;
		oxuf.follow = 1;
		oxuf.startupCount = -1;
		pluginMode = 0;
		fakeNow = 0;
		Clock::install(&fakeClock);
		autoWait.active = 0;
		// Drops whatever the setup itself queued, so that a test's first sent() holds only the
		// commands that its own steps caused.
		HeadlessEditor::takeCommands();
	}
	void TearDown() override
	{
		// The view list holds a plain pointer to the range that this fixture owns. It is cleared
		// before the members are destroyed, which would leave it dangling.
		h.editor->views().calibrationRange = nullptr;
		Clock::install(nullptr);
		oxuf.curJack = 0;
		autoWait.active = 0;
	}

	void report(const packetBuf& r) { h.editor->jackPage().processJackSetting(r); }
	// Taking the commands also empties the queue. A bare sent() in a test therefore discards what
	// earlier steps queued.
	std::vector<Command> sent() { return commandsOf(HeadlessEditor::takeCommands()); }

	// A calibration range as the calibration creates it.
	QVRangeControl* startCalibration()
	{
		// owned() adopts the reference that new created instead of adding one. Assigning to range
		// releases the range of an earlier call, so the view pointer must be set anew right
		// afterwards.
		range = VSTGUI::owned(new QVRangeControl(CRect(0, 0, 100, 10), nullptr, 0, 1.f,
		                                         CColor(0, 255, 0, 255), nullptr, nullptr));
		h.editor->views().calibrationRange = range.get();
		return range.get();
	}

	HeadlessEditor h;
	VSTGUI::SharedPointer<QVRangeControl> range;
};

} // namespace

TEST_F(JackSettings, LiveLevels)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	// Zero and non-finite levels leave the meter alone, while finite ones are clamped to 0..1:
	// -0.5 gives 0 and 1.7 gives 1.
	const struct
	{
		float f1;
		float expected; // the hi-hat meter after the report, from 0.3
	} cases[] = {{0.f, 0.3f}, {-0.5f, 0.f}, {1.7f, 1.f}, {0.6f, 0.6f},
	             {nan, 0.3f}, {inf, 0.3f},  {-inf, 0.3f}};
	QVNewMeter* meter = pageControl<QVVerticleRangeWithMeter>(*h.editor, ControlTag::kHiHatRange)->meter;
	for (const auto& c : cases)
	{
		// Starting from 0.3, which is neither end of the scale, tells an ignored level apart from
		// one clamped to 0 or 1.
		meter->setValue(0.3f);
		report(liveLevels(c.f1, 0.f, 0.f));
		EXPECT_FLOAT_EQ(meter->value, c.expected) << c.f1;
	}
	// Levels of another jack change nothing.
	packetBuf other = liveLevels(0.9f, 0.f, 0.f);
	// Byte 1 names the jack that the levels belong to, and the current jack is 0.
	other.data[1] = 1;
	meter->setValue(0.3f);
	report(other);
	EXPECT_FLOAT_EQ(meter->value, 0.3f);

	// f2 and f3 light output 1's Min and Max fields when they are shown.
	pageControl<QVStackedNumericTextEdit>(*h.editor, ControlTag::kMin, 1)->setCanSee(true);
	pageControl<QVStackedNumericTextEdit>(*h.editor, ControlTag::kMax, 1)->setCanSee(true);
	QVBasicNumbericTextEdit* minField =
	    pageControl<QVStackedNumericTextEdit>(*h.editor, ControlTag::kMin, 1)->field;
	QVBasicNumbericTextEdit* maxField =
	    pageControl<QVStackedNumericTextEdit>(*h.editor, ControlTag::kMax, 1)->field;
	// Both marks start cleared, so the report has to set the Max field's mark itself, and the NaN
	// in f2 has to leave the Min field's at 0.
	minField->level = maxField->level = 0;
	report(liveLevels(0.f, nan, 0.4f));
	EXPECT_EQ(minField->level, 0);
	EXPECT_EQ(maxField->level, 1);
	EXPECT_FLOAT_EQ(maxField->meterValue, 0.4f);
	EXPECT_TRUE(sent().empty());
}

TEST_F(JackSettings, CalibrationScaleByModel)
{
	// Sub-code 2 sets the range's minimum, 3 its maximum and 10 its position. Full scale is 16383
	// for model 10 and 1023 for the other models here. For sub-code 10 the offset in byte 7 comes
	// off full scale: 100 / (1023 - 23) = 0.1.
	const struct
	{
		int code, model, v, offset;
		float expected;
	} cases[] = {
	    {2, 9, 512, 0, 512 / 1023.f},
	    {2, 10, 512, 0, 512 / 16383.f},
	    {3, 3, 1023, 0, 1.f},
	    {10, 3, 100, 23, 100 / 1000.f},
	};
	// Without a calibration running, nothing happens.
	report(jackSetting(2, 0, 512));
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "sub-code " << c.code << " model " << c.model);
		setModel(c.model);
		// A new range for each case keeps a value left by the previous case from passing the
		// check.
		QVRangeControl* r = startCalibration();
		r->setPos(0.5f);
		report(jackSetting(c.code, 0, c.v, 0, 0, 0, c.offset));
		const float got = c.code == 2 ? r->getRangeMin() : c.code == 3 ? r->getRangeMax() : r->pos;
		EXPECT_FLOAT_EQ(got, c.expected);
	}
	EXPECT_TRUE(sent().empty());
}

TEST_F(JackSettings, PedalSensedOnTheCurrentJack)
{
	Editor& e = *h.editor;
	pageControl<QVTextButton>(e, ControlTag::kCalibrate)->setCanSee(true);
	e.views().jackPanelBar->setDim(false);
	// The countdown is set to -1 by hand before each of the two reports. The first must change it
	// to 1, and the second, which brings no change of state, must leave it at -1.
	oxuf.refreshCountdown = -1;
	report(jackSetting(4, 0, 0));
	EXPECT_FALSE(pageControl<QVTextButton>(e, ControlTag::kCalibrate)->isVisible());
	EXPECT_TRUE(e.views().jackPanelBar->getDim());
	EXPECT_EQ(oxuf.refreshCountdown.load(), 1);
	EXPECT_FALSE(e.views().device->jacks[0]->pedalPresent);
	oxuf.refreshCountdown = -1;
	report(jackSetting(4, 0, 0));
	EXPECT_EQ(oxuf.refreshCountdown.load(), -1) << "a second identical report changes nothing more";

	pageControl<QVTextButton>(e, ControlTag::kCalibrate)->setValue(1.f);
	// setValue() alone does not tell the button's listener, so valueChanged() completes the
	// simulated click that starts the calibration.
	pageControl<QVTextButton>(e, ControlTag::kCalibrate)->valueChanged();
	HeadlessEditor::takeCommands(); // the click's own command
	// Value 1 means a pedal is present. The button comes back switched off, because the change
	// also ends the running calibration.
	report(jackSetting(4, 0, 1));
	EXPECT_TRUE(pageControl<QVTextButton>(e, ControlTag::kCalibrate)->isVisible());
	EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kCalibrate)->getValue(), 0.f);
	EXPECT_FALSE(e.views().jackPanelBar->getDim());
	EXPECT_TRUE(e.views().device->jacks[0]->pedalPresent);
	// The calibration's end goes to its unit; the current jack is not
	// selected again.
	EXPECT_EQ(sent(), (std::vector<Command>{{JackCommand::kCalibrate, 0.f, 0, 0}}));
}

TEST_F(JackSettings, JackFollowing)
{
	// A sensed pedal (sub-code 4) moves the selection only with byte 3 at 0, and in plug-in mode
	// it does so without sending. A switch press (16) ignores both conditions, but is held back by
	// a calibration or the quiet period. Jacks outside the model's range are ignored.
	const struct
	{
		const char* name;
		int code, jack, byte3, model;
		bool calibrating, waiting, pluginModeOn;
		int expectedJack;
		bool sends;
	} cases[] = {
	    {"sensed pedal", 4, 2, 0, 1, false, false, false, 2, true},
	    {"sensed, byte 3 set", 4, 2, 1, 1, false, false, false, 0, false},
	    {"sensed in plug-in mode", 4, 2, 0, 1, false, false, true, 2, false},
	    {"switch press", 16, 2, 1, 1, false, false, true, 2, true},
	    {"switch press while calibrating", 16, 2, 0, 1, true, false, false, 0, false},
	    {"switch press in the quiet period", 16, 2, 0, 1, false, true, false, 0, false},
	    {"switch 2 never follows", 17, 2, 0, 1, false, false, false, 0, false},
	    {"jack 200", 16, 200, 0, 1, false, false, false, 0, false},
	    {"jack 200 sensed", 4, 200, 0, 1, false, false, false, 0, false},
	    {"jack 4", 4, 4, 0, 1, false, false, false, 0, false},
	    {"jack 2 of a one-jack unit", 16, 2, 0, 0, false, false, false, 0, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		oxuf.curJack = 0;
		setModel(c.model);
		pluginMode = c.pluginModeOn ? 1 : 0;
		// Only the button's value is set, with no valueChanged(), so the calibrating state causes
		// no command that would upset the comparison below.
		pageControl<QVTextButton>(*h.editor, ControlTag::kCalibrate)->setValue(c.calibrating ? 1.f : 0.f);
		// The time must be set before the quiet period is restarted. It then stands still, so the
		// period is still running when the report arrives.
		fakeNow = 1000000;
		if (c.waiting)
			autoWait.restart(100000);
		else
			autoWait.active = 0;
		report(jackSetting(c.code, c.jack, 1, 0, c.byte3));
		EXPECT_EQ(oxuf.curJack.load(), c.expectedJack);
		// Selecting a jack sends two commands in this order, both with the jack number and the
		// same number over 127: jack 2 gives 2 / 127.
		const std::vector<Command> expected = {{76, c.jack / 127.f, c.jack, 0},
		                                       {2, c.jack / 127.f, c.jack, 0}};
		EXPECT_EQ(sent(), c.sends ? expected : std::vector<Command>{});
		if (c.expectedJack != 0)
		{
			for (int k = 0; k < 4; ++k)
				EXPECT_EQ(h.editor->views().device->jacks[k]->selected, k == c.expectedJack);
		}
	}
}

TEST_F(JackSettings, SwitchPressRestartsTheQuietPeriodOnTheClock)
{
	fakeNow = 5000000;
	report(jackSetting(16, 2, 1));
	EXPECT_EQ(oxuf.curJack.load(), 2);
	EXPECT_TRUE(autoWait.active);
	sent();
	// Within the wait a switch on another jack does not move the selection;
	// once it has passed it does.
	fakeNow += autoWait.wait / 2;
	report(jackSetting(16, 1, 1));
	EXPECT_EQ(oxuf.curJack.load(), 2);
	// This makes one and a half waits since the accepted press on jack 2, so the period is over.
	fakeNow += autoWait.wait;
	report(jackSetting(16, 1, 1));
	EXPECT_EQ(oxuf.curJack.load(), 1);
	// Two commands are the pair for jack 1 alone. The pair for jack 2 was taken earlier, and the
	// press within the wait added nothing.
	EXPECT_EQ(sent().size(), 2u);
}

TEST_F(JackSettings, KindSwitchesRawValuesAndSensing)
{
	Editor& e = *h.editor;
	e.windowState().awaitingJackType = true;
	// Jack 2's picture takes the new type although byte 1 is 1 and the current jack is 0. The
	// window's own type and its waiting flag change only with the next report.
	report(jackSetting(0, 2, 3, 1));
	EXPECT_EQ(e.views().device->jacks[2]->pedalType, 3);
	EXPECT_EQ(e.windowState().currentPedalType, kPedalExpression) << "byte 1 is not the current jack";
	EXPECT_TRUE(e.windowState().awaitingJackType);
	report(jackSetting(0, 0, 7, 0));
	EXPECT_EQ(e.windowState().currentPedalType, kPedalPiano);
	EXPECT_FALSE(e.windowState().awaitingJackType);
	report(jackSetting(0, 200, 5, 0));
	EXPECT_EQ(e.windowState().currentPedalType, kPedalPiano) << "a jack the picture lacks changes nothing";

	report(jackSetting(17, 3, 1));
	EXPECT_EQ(e.views().device->jacks[3]->positions[1], 1.f);
	report(jackSetting(17, 3, 0));
	EXPECT_EQ(e.views().device->jacks[3]->positions[1], 0.f);

	e.views().device->jacks[1]->diagTip = true;
	// With diagTip set, the title shows the value and then byte 6.
	report(jackSetting(18, 1, 812, 0, 0, 40, 0));
	EXPECT_STREQ(e.views().device->jacks[1]->title, "812 40");

	report(jackSetting(11, 0, 1));
	EXPECT_EQ(pageControl<QVTextButton>(e, ControlTag::kSensing)->getValue(), 1.f);
	// These sub-codes get the largest 16-bit value. The check is only that they cause no command.
	for (int code : {1, 5, 6, 7, 8, 14, 15, 22, 23, 25, 200})
		report(jackSetting(code, 0, 0xFFFF));
	EXPECT_TRUE(sent().empty());
}

// The unit's global channel: the routing page's "Output Channel" field, and
// the unit picture's channel, which the pedal picture of a channel mode laid
// out afterwards shows. Nothing is sent back.
TEST_F(JackSettings, GlobalChannelReachesTheRoutingFieldAndTheChannelModesPedal)
{
	Editor& e = *h.editor;
	e.showPage(kPageRouting, 0);
	ASSERT_NE(e.views().routingPage, nullptr);
	ASSERT_NE(e.views().routingPage->outputChannel, nullptr) << "the older layout of model 1";
	sent();
	report(jackSetting(13, 0, 5));
	// Channels count from 1 and the field runs from 0 to 1 over 16 of them, so channel 5 shows as
	// (5 - 1) / 15. The header keeps the plain 5.
	EXPECT_FLOAT_EQ(e.views().routingPage->outputChannel->getValue(), 4 / 15.f);
	EXPECT_EQ(e.views().device->header.routing[1], 5);
	EXPECT_TRUE(sent().empty());

	// Without the page: the picture's channel alone.
	e.showPage(kPageMain, 0);
	ASSERT_EQ(e.views().routingPage, nullptr);
	sent();
	report(jackSetting(13, 0, 9));
	EXPECT_EQ(e.views().device->header.routing[1], 9);
	EXPECT_TRUE(sent().empty());
	const int modes[3] = {16, 1, 1}, subModes[3] = {0, 0, 0};
	h.enableDrawing();
	h.setModes(modes, subModes);
	// The 8 / 15 comes from channel 9 of the last report, so the modes must be laid out after it.
	EXPECT_FLOAT_EQ(pageView<Ped>(e)->positions[0], 8 / 15.f);
	EXPECT_TRUE(sent().empty());
}

TEST_F(JackSettings, TransformerRecords)
{
	Editor& e = *h.editor;
	report(jackSetting(20, 0, 0, 0, 0, 1)); // no page: nothing to change
	e.showPage(kPageTransformer, 0);
	ASSERT_NE(e.views().transformerPage, nullptr);
	sent();
	// The slot travels in byte 6. Sub-codes 20, 21 and 24 store the value with the top bit set, so
	// 100 (0x64) becomes 0xE4. Sub-code 19 sets or clears only that bit of byte 3.
	const struct
	{
		int code, slot, v, byte, expected;
	} cases[] = {
	    {20, 1, 0, 7, 0x81},   {20, 1, 5, 7, 0x85}, {21, 0, 3, 5, 0x83},
	    {24, 2, 100, 6, 0xE4}, {19, 2, 1, 3, 0x80}, {19, 2, 0, 3, 0x00},
	};
	for (const auto& c : cases)
	{
		report(jackSetting(c.code, 0, c.v, 0, 0, c.slot));
		EXPECT_EQ(e.views().transformerPage->transformations[c.slot].bytes[c.byte], c.expected)
		    << c.code << " " << c.v;
	}
	EXPECT_EQ(e.views().transformerPage->transformations[1].bytes[3], 0x80) << "a value sets the power bit";
	report(jackSetting(20, 0, 9, 0, 0, 3)); // slot 3 does not exist
	EXPECT_TRUE(sent().empty());

	// The shown slot's value field shows the value with its box ticked, and
	// its tab turns white; a slot switched off shows a half-white tab.
	OXC_Transformer& page = *e.views().transformerPage;
	ASSERT_EQ(page.currentSlot, 0);
	ASSERT_NE(page.value1Edit, nullptr);
	// The box is unticked first, so that the tick checked below must come from the report.
	page.value1Edit->setChecked(false);
	// The 2 here is the jack byte. The slot is the last argument, 0, which is the slot shown.
	report(jackSetting(24, 2, 64, 0, 0, 0));
	EXPECT_FLOAT_EQ(page.value1Edit->field->getValue(), 64 / 127.f);
	EXPECT_GT(page.value1Edit->title->getValue(), 0.5f);
	EXPECT_EQ(page.slotTabs[0]->textColor, CColor(255, 255, 255, 255));
	report(jackSetting(19, 0, 0, 0, 0, 0));
	EXPECT_EQ(page.slotTabs[0]->textColor.alpha, 127);
	EXPECT_EQ(page.transformations[0].bytes[3] & 0x80, 0);
}

// Whatever a unit sends, pages and jack settings stay within the editor's
// arrays and views.
TEST_F(JackSettings, ArbitraryReportsAndPages)
{
	// A fixed seed makes each run send the same reports, so a failure can be repeated.
	std::uint32_t seed = 12345;
	const auto next = [&] {
		// Unsigned arithmetic wraps at 32 bits by definition. The top byte is used because the low
		// bits of such a generator repeat after short periods.
		seed = seed * 1664525u + 1013904223u;
		return static_cast<std::uint8_t>(seed >> 24);
	};
	for (int round = 0; round < 3000; ++round)
	{
		packetBuf r{};
		for (auto& byte : r.data)
			byte = next();
		r.data[0] = 0x81;
		// Keeps the sub-code within 0..25, so that few rounds are spent on codes beyond those the
		// other tests use.
		r.data[4] %= 26;
		// A random byte names one of the four jacks only about once in 64 rounds. Masking it in
		// every third round exercises the valid jacks as well.
		if (round % 3 == 0)
			r.data[5] &= 3;
		report(r);
		PedalMem3 page;
		std::memcpy(page.bytes, r.data + 4, 48);
		// The page's 48 bytes and the pedal type are random too, so the type may be a number that
		// the enumeration does not name.
		h.editor->jackPage().processPreset(page, static_cast<OX_PedalType>(r.data[60]));
		ASSERT_GE(oxuf.curJack.load(), 0);
		ASSERT_LE(oxuf.curJack.load(), 3);
	}
	// Commands must also name a jack from 0 to 3, even where the report named another.
	for (const Command& c : sent())
		EXPECT_TRUE(c.b1 >= 0 && c.b1 <= 3) << c.code;
}
