// The control handler on a headless editor: every control change checked by
// the exact reports it queues (unit, command, value and both parameter
// bytes) for the firmware, memory layout and modes of the row; the pickers'
// pop-ups and their command forms; the OK/Cancel question; the about box;
// report 0x7B; and the manual handed to the desktop's opener.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/core/TempHome.h"
#include "tests/core/hid/HidTestSupport.h"
#include "tests/core/state/TestClock.h"

#include "app/editor/ControlMap.h"
#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/PresetList.h"
#include "app/pages/RoutingPanel.h"
#include "app/pages/RoutingSwitches.h"
#include "app/views/AboutBox.h"
#include "app/views/CubicCurve.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "app/views/OXWriring.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PedSelector.h"
#include "artwork/SVGPathView.h"
#include "core/link/CommandReports.h"
#include "core/link/JackCommands.h"
#include "core/services/QV_Log.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotLayout.h"
#include "platform/gui/CFrame.h"
#include "sim/SimUnit.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace VSTGUI;
using editor_test::chooseInPicker;
using editor_test::choosePedalType;
using editor_test::countOf;
using editor_test::HeadlessEditor;
using editor_test::listedControl;
using editor_test::pageControl;
using editor_test::PageOutput;
namespace fs = std::filesystem;

namespace {

// A control that only carries a tag, a sub-index and a value.
class PlainControl : public CControl
{
public:
	PlainControl(long tag, int sub, float value) : CControl(CRect(0, 0, 10, 10), nullptr, tag)
	{
		setSubIndex(static_cast<uint8_t>(sub));
		setValue(value);
	}
	void draw(CDrawContext*) override {}
	CBaseObject* newCopy() const override { return nullptr; }
};

// A queued report as the rows state it: unit, bytes 0 to 2 and the float.
struct Report
{
	int device;
	int code;
	float value;
	int b1;
	int b2;
};

std::vector<Report> reportsOf(const std::vector<QV_HID_Packet>& packets)
{
	std::vector<Report> out;
	for (const auto& p : packets)
	{
		float value;
		std::memcpy(&value, p.report + 4, sizeof value);
		out.push_back({p.device, p.report[0], value, p.report[1], p.report[2]});
	}
	return out;
}

std::vector<Report> takeReports() { return reportsOf(HeadlessEditor::takeCommands()); }

void expectReports(const std::vector<Report>& got, const std::vector<Report>& want)
{
	ASSERT_EQ(got.size(), want.size());
	for (size_t i = 0; i < want.size(); ++i)
	{
		SCOPED_TRACE("report " + std::to_string(i));
		EXPECT_EQ(got[i].device, want[i].device);
		EXPECT_EQ(got[i].code, want[i].code);
		EXPECT_FLOAT_EQ(got[i].value, want[i].value);
		EXPECT_EQ(got[i].b1, want[i].b1);
		EXPECT_EQ(got[i].b2, want[i].b2);
	}
}

void setFirmware(int a, int b, int c, int d)
{
	ver.store(versionInfo{
	    {}, static_cast<int8_t>(a), static_cast<int8_t>(b), static_cast<int8_t>(c), static_cast<int8_t>(d)});
}

void setLayoutVersion(int v)
{
	OndixDevMem mem = curDevMem.load();
	mem.layoutVersion = static_cast<uint8_t>(v);
	curDevMem.store(mem);
}

// The jack page of a footswitch on unit 1, jack 3, its pending requests served.
struct ControlsEditor : ::testing::Test
{
	void SetUp() override
	{
		ASSERT_TRUE(h.attach());
		h.showJackPage(kPedalFootswitch);
		// The window shows unit 1's page.
		oxuf.curDevice = 1;
		oxuf.curJack = 3;
		h.showCurrentUnit();
		h.tick();
		for (auto& r : oxuf.modeRequest)
			r = 0;
		oxuf.pageRequest = -1;
		HeadlessEditor::takeCommands();
	}
	void TearDown() override
	{
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		setLayoutVersion(0);
		for (auto& r : oxuf.modeRequest)
			r = 0;
		HeadlessEditor::takeCommands();
	}
	Editor& e() { return *h.editor; }
	// A left click through the frame at the centre of a grid's tile.
	void clickTile(QVTileChoice& choice, uint64_t time)
	{
		CRect r = choice.tile->getViewSize();
		choice.tile->translateToGlobal(r);
		CPoint at = r.getCenter();
		CFrame* frame = e().getFrame();
		frame->platformOnMouseMoved(at, CButtonState());
		frame->platformOnMouseDown(at, CButtonState(kLButton), time);
		frame->platformOnMouseUp(at, CButtonState(kLButton));
	}
	// A control of the window reports: the editor hears it.
	void report(long tag, int sub, float value)
	{
		auto c = owned(new PlainControl(tag, sub, value));
		e().valueChanged(c);
	}
	// A control of the jack page reports: the page, its listener, hears it.
	void reportToPage(long tag, int sub, float value)
	{
		auto c = owned(new PlainControl(tag, sub, value));
		e().jackPage().valueChanged(c);
	}
	TempHome home;
	HeadlessEditor h;
};

struct Row
{
	const char* name;
	long tag;
	int sub;
	float value;
	int fw[4];
	int layout;
	int mode0; // outputMode[0]
	std::vector<Report> want;
};

TEST_F(ControlsEditor, EveryTagRowQueuesItsExactReports)
{
	const float old12 = 12 / 127.f; // the old packed number of Control Change, linked
	// The jack page's controls, which the page hears.
	const std::vector<Row> pageRows = {
	    {"Channel of output 3 before 2.9.3",
	     ControlTag::kChannel,
	     2,
	     0.25f,
	     {2, 9, 2, 0},
	     13,
	     1,
	     {{1, 16, 0.25f, 3, 2}}},
	    {"Channel of output 3 from 2.9.3",
	     ControlTag::kChannel,
	     2,
	     0.25f,
	     {2, 9, 3, 0},
	     13,
	     1,
	     {{1, 14, 0.25f, 3, 2}}},
	    {"Channel of output 2 before 2.9.3 is CC of output 1's number",
	     ControlTag::kChannel,
	     1,
	     0.5f,
	     {2, 9, 2, 0},
	     13,
	     1,
	     {{1, 15, 0.5f, 3, 1}}},
	    {"Max of output 2 in mode 10",
	     ControlTag::kMax,
	     1,
	     0.7f,
	     {2, 9, 3, 0},
	     13,
	     10,
	     {{1, 25, 0.7f, 3, 1}, {1, 102, 1.f, 3, 0}}},
	    {"Max of output 2 in mode 10 before 2.9.3",
	     ControlTag::kMax,
	     1,
	     0.7f,
	     {2, 9, 2, 0},
	     13,
	     10,
	     {{1, 26, 0.7f, 3, 1}, {1, 102, 1.f, 3, 0}}},
	    {"Min of output 2 in mode 48",
	     ControlTag::kMin,
	     1,
	     0.1f,
	     {2, 9, 3, 0},
	     13,
	     48,
	     {{1, 24, 0.1f, 3, 1}, {1, 102, 0.f, 3, 0}}},
	    {"Max of output 2 in mode 1", ControlTag::kMax, 1, 0.7f, {2, 9, 3, 0}, 13, 1, {{1, 25, 0.7f, 3, 1}}},
	    {"Max of output 1 in mode 10",
	     ControlTag::kMax,
	     0,
	     0.7f,
	     {2, 9, 3, 0},
	     13,
	     10,
	     {{1, 25, 0.7f, 3, 0}}},
	    {"INVERT of output 1", ControlTag::kInvert, 0, 1.f, {2, 9, 3, 0}, 13, 1, {{1, 22, 1.f, 3, 0}}},
	    {"Link on, layout 13",
	     ControlTag::kBehaviour,
	     3,
	     1.f,
	     {2, 9, 3, 0},
	     13,
	     1,
	     {{1, 70, 3 / 255.f, 3, 0}}},
	    {"Link on, layout 12", ControlTag::kBehaviour, 3, 1.f, {2, 9, 3, 0}, 12, 1, {{1, 32, old12, 3, 3}}},
	    {"TOGGLE of output 2", ControlTag::kToggle, 1, 1.f, {2, 9, 3, 0}, 13, 1, {{1, 7, 1.f, 3, 1}}},
	    {"TOGGLE of output 2 before 2.9.3",
	     ControlTag::kToggle,
	     1,
	     1.f,
	     {2, 9, 2, 0},
	     13,
	     1,
	     {{1, 8, 1.f, 3, 1}}},
	    {"ONLY 127 of output 3", fourCC("NO0"), 2, 1.f, {2, 9, 3, 0}, 13, 1, {{1, 6, 1.f, 3, 2}}},
	    {"RESET", fourCC("rst"), 0, 1.f, {2, 9, 3, 0}, 13, 1, {{1, 3, 1.f, 3, 0}}},
	    {"dead zone", fourCC("dead"), 0, 0.2f, {2, 9, 3, 0}, 13, 1, {{1, 62, 0.2f, 3, 0}}},
	    {"hi-hat minimum", fourCC("HHT"), 0, 0.3f, {2, 9, 3, 0}, 13, 1, {{1, 20, 0.3f, 3, 0}}},
	    {"an unlisted tag", fourCC("zzz"), 0, 1.f, {2, 9, 3, 0}, 13, 1, {}},
	};
	// The window's own controls, which the editor hears.
	const std::vector<Row> windowRows = {
	    {"USB interface option", fourCC("upd"), 0, 1.f, {2, 9, 3, 0}, 13, 1, {{1, 99, 1.f, 3, 0}}},
	    {"LED of the settings panel", fourCC("led"), 0, 1.f, {2, 9, 3, 0}, 13, 1, {{1, 95, 1.f, 3, 0}}},
	    {"transpose", fourCC("GT"), 0, 0.5f, {2, 9, 3, 0}, 13, 1, {{1, 90, 0.5f, 0, 0}}},
	    {"loop USB MIDI", fourCC("LOOP"), 0, 1.f, {2, 9, 3, 0}, 13, 1, {{1, 82, 1.f, 0, 0}}},
	    {"one channel", fourCC("UGIC"), 0, 1.f, {2, 9, 3, 0}, 13, 1, {{1, 94, 1.f, 0, 0}}},
	    {"send to transformer of port 2",
	     ControlTag::kSendToTransformer + 2,
	     0,
	     1.f,
	     {2, 9, 3, 0},
	     13,
	     1,
	     {{1, 83, 1.f, 2, 0}}},
	    {"unit 2 chosen", fourCC("esl"), 0, 2 / 127.f, {2, 9, 3, 0}, 13, 1, {{2, 1, 1 / 127.f, 2, 0}}},
	    {"jack 2 on the unit picture",
	     ControlTag::kUnitPicture,
	     0,
	     2 / 127.f,
	     {2, 9, 3, 0},
	     13,
	     1,
	     {{1, 76, 2 / 127.f, 2, 0}, {1, 2, 0.f, 2, 0}}},
	    {"jack view 1",
	     fourCC("j1"),
	     0,
	     1.f,
	     {2, 9, 3, 0},
	     13,
	     1,
	     {{1, 76, 1 / 127.f, 1, 0}, {1, 2, 0.f, 1, 0}}},
	    {"an unlisted tag", fourCC("zzz"), 0, 1.f, {2, 9, 3, 0}, 13, 1, {}},
	};
	for (const bool page : {true, false})
		for (const Row& row : page ? pageRows : windowRows)
		{
			SCOPED_TRACE(row.name);
			setFirmware(row.fw[0], row.fw[1], row.fw[2], row.fw[3]);
			setLayoutVersion(row.layout);
			oxuf.curDevice = 1;
			oxuf.curJack = 3;
			// Shown as the tick shows the current unit (a row may have chosen
			// another).
			e().windowState().shownUnit.bindCurrent();
			h.applyPage({{row.mode0}, {}, {}});
			if (page)
				reportToPage(row.tag, row.sub, row.value);
			else
				report(row.tag, row.sub, row.value);
			expectReports(takeReports(), row.want);
		}
}

// A resolution selector pressed on the routing page of a simulated unit: the
// editor sends the level the press chose (command 104), and the unit's reply,
// through the report dispatch, shows that level. Twice, from "Norm".
TEST_F(ControlsEditor, AResolutionPressReachesTheUnitAndItsReplyShowsTheLevel)
{
	const OndixDevMem saved = curDevMem.load();
	const int savedStartup = oxuf.startupCount, savedFollow = oxuf.follow;
	curDevMem.store(OndixDevMem{13, 0, 8, 0, 0, 0, {0, 0}}); // OXIOB4: four selectors
	setFirmware(2, 9, 5, 17);
	oxuf.startupCount = -1;
	oxuf.follow = 0;
	nbsim::SimUnitConfig config;
	config.modelType = 8;
	const auto unit = nbsim::SimUnit::create(config);
	unit->attachedChanged(true);
	// The queued commands to the unit, its replies to the editor as unit 1's.
	const auto exchange = [&] {
		for (const auto& p : HeadlessEditor::takeCommands())
			unit->interruptWrite(0x02, p.report, 64, 100);
		packetBuf reply{};
		while (unit->pendingReports() > 0 && unit->interruptRead(0x81, reply.data, 64, 100) == 64)
			e().processBuf(1, reply);
	};
	e().showPage(kPageRouting, -1);
	ASSERT_NE(e().views().routingPage, nullptr);
	exchange();
	ResolutionSelector* selector = e().views().routingPage->panel->resolution[2];
	ASSERT_NE(selector, nullptr);
	ASSERT_EQ(selector->level, 1) << "Norm";

	for (const int level : {2, 3})
	{
		SCOPED_TRACE(ResolutionSelector::levelWord(level));
		CRect r = selector->getViewSize();
		selector->translateToGlobal(r);
		CPoint at = r.getCenter();
		CFrame* frame = e().getFrame();
		frame->platformOnMouseMoved(at, CButtonState());
		frame->platformOnMouseDown(at, CButtonState(kLButton), 1000 * level);
		frame->platformOnMouseUp(at, CButtonState(kLButton));
		const auto sent = HeadlessEditor::takeCommands();
		expectReports(reportsOf(sent), {{1, 104, level / 255.f, 2, 0}});
		for (const auto& p : sent)
			unit->interruptWrite(0x02, p.report, 64, 100);
		exchange();
		EXPECT_EQ(selector->level, level);
		EXPECT_EQ(unit->routingState()[8 + 2], level);
	}
	unit->attachedChanged(false);
	e().showPage(kPageMain, -1);
	curDevMem.store(saved);
	oxuf.startupCount = savedStartup;
	oxuf.follow = savedFollow;
}

// A click on the chooser between the link's new unit list and the tick that
// takes it names an icon of the old list: its index may be past the units
// open now, or another unit's. It selects nothing; once the tick has taken
// the list, the same click selects.
TEST_F(ControlsEditor, TheChooserWaitsForTheTickToTakeANewUnitList)
{
	oxuf.numOpened = 1;
	oxuf.openedChanged = 1;
	report(fourCC("esl"), 0, 0.f);
	EXPECT_EQ(oxuf.curDevice, 1);
	EXPECT_TRUE(takeReports().empty());

	oxuf.openedChanged = -1;
	report(fourCC("esl"), 0, 0.f);
	EXPECT_EQ(oxuf.curDevice, 0);
	EXPECT_FALSE(takeReports().empty());
	oxuf.numOpened = 0;
}

TEST_F(ControlsEditor, PageAndProgramButtonsSetTheTicksRequests)
{
	struct RequestRow
	{
		const char* name;
		long tag;
		float value;
		int pageRequest;
		int nameDialogRequest;
		int follow;
		bool pageButton = false; // stays on when clicked
	};
	const std::vector<RequestRow> rows = {
	    {"Input Editor", fourCC("edtr"), 1.f, kPageMain, -1, 1, true},
	    {"Routing", fourCC("adv"), 1.f, kPageRouting, -1, 1, true},
	    {"Routing clicked off", fourCC("adv"), 0.f, -1, -1, 1, true},
	    {"Transformer", fourCC("trns"), 1.f, kPageTransformer, -1, 1, true},
	    {"Snapshot Manager", fourCC("vprs"), 1.f, kPageSnapshots, -1, 1, true},
	    {"MIDI Monitor", fourCC("mm"), 1.f, kPageMonitor, -1, 1},
	    {"MIDI Monitor off", fourCC("mm"), 0.f, kPageMain, -1, 1},
	    {"firmware page's return", fourCC("com"), 1.f, kPageMain, -1, 1},
	    {"firmware button", fourCC("fw"), 1.f, kPageFirmware, -1, 1},
	    {"save a snapshot", fourCC("svcf"), 1.f, -1, 1, 1},
	    {"name dialog cancelled", fourCC("cncl"), 1.f, -1, 0, 1},
	    {"auto select off", fourCC("aSel"), 0.f, -1, -1, 0},
	};
	for (const RequestRow& row : rows)
	{
		SCOPED_TRACE(row.name);
		oxuf.pageRequest = -1;
		oxuf.nameDialogRequest = -1;
		oxuf.follow = 1;
		auto c = owned(new PlainControl(row.tag, 0, row.value));
		e().valueChanged(c);
		EXPECT_EQ(oxuf.pageRequest, row.pageRequest);
		EXPECT_EQ(oxuf.nameDialogRequest, row.nameDialogRequest);
		EXPECT_EQ(oxuf.follow, row.follow);
		if (row.pageButton)
		{
			EXPECT_EQ(c->getValue(), 1.f);
		}
	}
	oxuf.pageRequest = -1;
	oxuf.nameDialogRequest = -1;
	oxuf.follow = 1;
	EXPECT_TRUE(takeReports().empty());
}

TEST_F(ControlsEditor, SavingFromTheNameDialogCapturesTheUnit)
{
	for (const long tag : {fourCC("ok"), fourCC("file")})
	{
		SCOPED_TRACE(tag);
		oxuf.nameDialogRequest = 1;
		h.tick();
		ASSERT_NE(e().views().nameDialog, nullptr);
		report(tag, 0, 1.f);
		EXPECT_EQ(oxuf.nameDialogRequest, 0);
		EXPECT_TRUE(e().views().nameDialog->nameField->skipNextFocusLoss) << "reported once";
		EXPECT_TRUE(captureSettings);
		expectReports(takeReports(), {{1, 96, 0.f, 0, 0}});
		h.tick();
		captureSettings = 0;
	}
}

TEST_F(ControlsEditor, RangeEndsAndCurveCodesSendTheirLevels)
{
	setFirmware(2, 9, 3, 0);
	auto range = owned(new QVRangeControl(CRect(0, 0, 100, 10), &e().jackPage(), fourCC("hht"), 1.f,
	                                      kWhiteCColor, nullptr, nullptr));
	range->setRangeMin(0.2f);
	range->setRangeMax(0.6f);
	range->setValue(1.f);
	range->valueChanged();
	range->setValue(0.f);
	range->valueChanged();
	expectReports(takeReports(), {{1, 21, 0.6f, 3, 0}, {1, 20, 0.2f, 3, 0}});

	ASSERT_NE(pageControl<CubicCurveWithWaveform>(e(), ControlTag::kCurve), nullptr);
	pageControl<CubicCurveWithWaveform>(e(), ControlTag::kCurve)->setPointB(0.25f, 0.75f);
	pageControl<CubicCurveWithWaveform>(e(), ControlTag::kCurve)->setValue(4 / 127.f);
	pageControl<CubicCurveWithWaveform>(e(), ControlTag::kCurve)->valueChanged();
	const bool on = pageControl<CubicCurveWithWaveform>(e(), ControlTag::kCurve)->isCurveOn();
	pageControl<CubicCurveWithWaveform>(e(), ControlTag::kCurve)->setValue(16 / 127.f);
	pageControl<CubicCurveWithWaveform>(e(), ControlTag::kCurve)->valueChanged();
	const CubicCurve::Point b = pageControl<CubicCurveWithWaveform>(e(), ControlTag::kCurve)->getPointB();
	expectReports(takeReports(), {{1, 30, b.x, 3, 0}, {1, 31, b.y, 3, 0}, {1, 6, on ? 1.f : 0.f, 3, 0}});
}

TEST_F(ControlsEditor, ToggleShowsOnly127ByFirmwareAndAsksForTheColumn)
{
	for (const auto& [build, shownWhenOff] : {std::pair{3, true}, std::pair{2, false}})
	{
		SCOPED_TRACE(build);
		setFirmware(2, 8, 6, build);
		pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 0)->selectedValue = 1;
		pageControl<QVOpenTileSelector>(e(), ControlTag::kBehaviour, 0)->selectedValue = 1;
		h.applyPage({{1}, {}, {}});
		takeReports();
		reportToPage(ControlTag::kToggle, 0, 1.f);
		EXPECT_FALSE(pageControl<QVTextButton>(e(), ControlTag::kOnly127, 0)->isVisible());
		expectReports(takeReports(), {{1, 7, 1.f, 3, 0}});
		EXPECT_EQ(oxuf.modeRequest[0], 1);
		reportToPage(ControlTag::kToggle, 0, 0.f);
		EXPECT_EQ(pageControl<QVTextButton>(e(), ControlTag::kOnly127, 0)->isVisible(), shownWhenOff);
		expectReports(takeReports(), {{1, 7, 0.f, 3, 0}});
	}
}

TEST_F(ControlsEditor, PickersSendTheFormOfTheFirmware)
{
	struct PickerRow
	{
		const char* name;
		int fw[4];
		bool behaviour;
		int output;
		int code;
		std::vector<Report> want;
	};
	const float old26 = MPT::makeOldMode(25, 0, 1) / 127.f;
	const std::vector<PickerRow> rows = {
	    {"short/long on 2.9.4.7", {2, 9, 4, 7}, true, 1, 1, {{1, 70, 1 / 255.f, 3, 1}}},
	    {"mode 25 on 2.9.4.7", {2, 9, 4, 7}, false, 1, 25, {{1, 32, 25 / 127.f, 3, 1}}},
	    {"mode 25 on 2.9.3", {2, 9, 3, 0}, false, 1, 25, {{1, 32, old26, 3, 1}}},
	    {"mode 25 on 2.9.2", {2, 9, 2, 0}, false, 1, 25, {{1, 33, old26, 3, 1}}},
	};
	for (const PickerRow& row : rows)
	{
		SCOPED_TRACE(row.name);
		setFirmware(row.fw[0], row.fw[1], row.fw[2], row.fw[3]);
		PageOutput outputs[3];
		outputs[row.output] = {25, 0, 0, 1};
		h.applyPage(outputs);
		oxuf.modeRequest[row.output] = 0;
		QVOpenTileSelector* picker =
		    row.behaviour ? pageControl<QVOpenTileSelector>(e(), ControlTag::kBehaviour, row.output)
		                  : pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, row.output);
		ASSERT_TRUE(chooseInPicker(e(), *picker, row.code));
		expectReports(takeReports(), row.want);
		EXPECT_EQ(oxuf.modeRequest[row.output], e().jackPage().outputModeOf(row.output));
		h.tick();
		EXPECT_EQ(countOf(e().views().mainContainer, typeid(QVTileSelector)), 0);
	}
}

TEST_F(ControlsEditor, ASecondPickerReplacesTheOpenPopupAndAClickWithoutChoiceSendsNothing)
{
	setFirmware(2, 9, 4, 7);
	pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 0)->valueChanged();
	QVTileSelector* first = e().views().openPopup;
	ASSERT_NE(first, nullptr);
	pageControl<QVOpenTileSelector>(e(), ControlTag::kBehaviour, 1)->valueChanged();
	ASSERT_NE(e().views().openPopup, nullptr);
	EXPECT_NE(e().views().openPopup->opener, pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 0));
	EXPECT_EQ(pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 0)->getValue(), 0.f);
	pageControl<QVOpenTileSelector>(e(), ControlTag::kBehaviour, 1)->valueChanged();
	EXPECT_EQ(e().views().openPopup, nullptr);
	EXPECT_TRUE(takeReports().empty());
	h.tick();
}

// A tile picked through the window; the grid goes on the next tick, and a
// second click before then (a double click, a quick next click) neither
// reaches it nor opens another grid that would stay behind.
TEST_F(ControlsEditor, APickedTileClosesItsGridForClicksAtOnce)
{
	setFirmware(2, 9, 5, 17);
	pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 1)->valueChanged();
	ASSERT_NE(e().views().openPopup, nullptr);
	h.tick();
	QVTileChoice* choice = pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 1)->firstChoice->next;
	ASSERT_NE(choice, nullptr);
	ASSERT_NE(choice->tile, nullptr);
	clickTile(*choice, 1000);
	const auto got = takeReports();
	ASSERT_EQ(got.size(), 1u);
	EXPECT_EQ(got[0].code, 32);
	EXPECT_EQ(got[0].b2, 1);
	EXPECT_FLOAT_EQ(got[0].value, choice->value / 127.f);

	clickTile(*choice, 1010);
	EXPECT_TRUE(takeReports().empty());
	EXPECT_EQ(e().views().openPopup, nullptr);
	h.tick();
	int grids = 0;
	for (uint32_t i = 0; i < e().views().mainContainer->getNbViews(); ++i)
		grids += dynamic_cast<QVTileSelector*>(e().views().mainContainer->getView(i)) != nullptr;
	EXPECT_EQ(grids, 0);
}

// A unit's page report while a function grid is open rebuilds the menus;
// the open grid's tiles still pick.
TEST_F(ControlsEditor, AnOpenGridStillPicksAfterTheMenusAreRebuilt)
{
	setFirmware(2, 9, 5, 17);
	pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 1)->valueChanged();
	ASSERT_NE(e().views().openPopup, nullptr);
	h.tick();
	e().jackPage().setPedalType(kPedalFootswitch);
	QVTileChoice* choice = pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 1)->firstChoice->next;
	ASSERT_NE(choice, nullptr);
	ASSERT_NE(choice->tile, nullptr);
	clickTile(*choice, 1000);
	const auto got = takeReports();
	ASSERT_EQ(got.size(), 1u);
	EXPECT_EQ(got[0].code, 32);
	EXPECT_FLOAT_EQ(got[0].value, choice->value / 127.f);
}

TEST_F(ControlsEditor, BehaviourTilesTheOutputCannotUseAreDisabled)
{
	struct TileRow
	{
		const char* name;
		int fw[4];
		int mode;
		bool enabled[3]; // Press / Release, Short / Long, Inc / Dec
	};
	const std::vector<TileRow> rows = {
	    {"mode 25 below 2.9.4.7", {2, 9, 4, 6}, 25, {false, false, true}},
	    {"mode 25 on 2.9.4.7", {2, 9, 4, 7}, 25, {true, true, true}},
	    {"Note", {2, 9, 4, 7}, 3, {true, false, false}},
	    {"Control Change", {2, 9, 3, 0}, 1, {true, true, true}},
	};
	for (const TileRow& row : rows)
	{
		SCOPED_TRACE(row.name);
		setFirmware(row.fw[0], row.fw[1], row.fw[2], row.fw[3]);
		h.applyPage({{row.mode}, {}, {}});
		pageControl<QVOpenTileSelector>(e(), ControlTag::kBehaviour, 0)->valueChanged();
		ASSERT_NE(e().views().openPopup, nullptr);
		int index = 0;
		for (QVTileChoice* c = pageControl<QVOpenTileSelector>(e(), ControlTag::kBehaviour, 0)->firstChoice;
		     c && index < 3; c = c->next, ++index)
		{
			ASSERT_NE(c->tile, nullptr);
			EXPECT_EQ(c->tile->enabled, row.enabled[index]) << index;
		}
		EXPECT_EQ(index, 3);
		pageControl<QVOpenTileSelector>(e(), ControlTag::kBehaviour, 0)->valueChanged();
		h.tick();
	}
	EXPECT_TRUE(takeReports().empty());
}

TEST_F(ControlsEditor, FunctionPopupHeightFollowsTheFullestColumn)
{
	QVOpenTileSelector* p = pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 0);
	p->clearChoices();
	p->setColumns(3);
	const int perColumn[3] = {6, 3, 4};
	for (int c = 0; c < 3; ++c)
		for (int i = 0; i < perColumn[c]; ++i)
			p->addTile("t", "", nullptr, c * 10 + i, kWhiteCColor, 1.f, 0, c);
	p->valueChanged();
	ASSERT_NE(e().views().openPopup, nullptr);
	CRect r = QVDrawTools::getSmallerRect(e().views().layout->mainRect, 0.5, 0.87, 0);
	EXPECT_NEAR(e().views().openPopup->getViewSize().getHeight(), 0.9 * r.getHeight(), 1.0);
	p->valueChanged();
	h.tick();
}

TEST_F(ControlsEditor, PedalResetAsksFirstCancelSendsNothingOkSendsCommand3)
{
	for (const int answer : {QVConfirmation::kResultCancel, QVConfirmation::kResultOK})
	{
		SCOPED_TRACE(answer);
		QVOpenTileSelector* picker = pageControl<QVOpenTileSelector>(e(), ControlTag::kPedalType);
		ASSERT_NE(picker, nullptr);
		ASSERT_TRUE(choosePedalType(e(), 11));
		ASSERT_NE(e().overlays().box(), nullptr);
		EXPECT_EQ(countOf(e().getFrame(), typeid(QVConfirmation)), 1);
		EXPECT_TRUE(takeReports().empty());

		ASSERT_TRUE(editor_test::answerQuestion(e(), answer == QVConfirmation::kResultOK));
		EXPECT_EQ(e().overlays().box(), nullptr);
		EXPECT_EQ(picker->changed, 0);
		if (answer == QVConfirmation::kResultOK)
			expectReports(takeReports(), {{1, 3, picker->getValue(), 3, 0}});
		else
			EXPECT_TRUE(takeReports().empty());
		h.ticks(3);
		EXPECT_EQ(countOf(e().getFrame(), typeid(QVConfirmation)), 0);
	}
}

TEST_F(ControlsEditor, ThePedalKindPickerSendsCommand10)
{
	QVOpenTileSelector* picker = pageControl<QVOpenTileSelector>(e(), ControlTag::kPedalType);
	ASSERT_TRUE(choosePedalType(e(), 3));
	expectReports(takeReports(), {{1, 10, 3 / 127.f, 3, 0}});
	EXPECT_EQ(picker->changed, 0);
	EXPECT_EQ(e().overlays().box(), nullptr);
}

// A report that names the shown jack's pedal kind again (a header, the
// kind's own setting) lays the page out for the kind anew: the outputs'
// functions stay laid out as picked, as a fresh open shows them.
TEST_F(ControlsEditor, TheShownKindReportedAgainKeepsThePickedFunctionsLayout)
{
	const auto report = [](std::initializer_list<std::pair<int, int>> bytes) {
		packetBuf r{};
		for (const auto& [at, value] : bytes)
			r.data[at] = static_cast<uint8_t>(value);
		return r;
	};
	// Jack 3 of unit 1 is shown.
	const struct
	{
		const char* name;
		packetBuf report;
	} rows[] = {
	    {"the unit's summary", report({{0, 0x94}, {4, 13}, {6, 1}, {13, 4}, {24 + 3, kPedalExpression}})},
	    {"the kind's setting",
	     report({{0, 0x81}, {1, 3}, {4, JackCommand::kPedalKind}, {5, 3}, {8, kPedalExpression}})},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		h.showJackPage(kPedalExpression);
		h.tick();
		auto* picker = pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 0);
		ASSERT_TRUE(chooseInPicker(e(), *picker, 10)); // Hihat Mode
		h.tick();
		auto* pedalEdit = listedControl<QVStackedNumericTextEdit>(e(), "minEdit", 1);
		ASSERT_TRUE(pedalEdit->isVisible());
		e().processBuf(1, row.report);
		h.ticks(2);
		EXPECT_TRUE(pedalEdit->isVisible());
		EXPECT_STREQ(pedalEdit->titleText, "PEDAL");
	}
}

TEST_F(ControlsEditor, TheLogoOpensTheAboutBoxAClickClosesItAndItOpensAgain)
{
	for (int round = 0; round < 2; ++round)
	{
		report(fourCC("logo"), 0, 1.f);
		ASSERT_NE(e().views().aboutBox, nullptr);
		EXPECT_EQ(e().views().aboutBox->artwork, e().views().artwork)
		    << "without the store the box draws no logo";
		EXPECT_EQ(countOf(e().getFrame(), typeid(AboutBox)), 1);
		report(fourCC("abt"), 0, 1.f);
		EXPECT_EQ(e().views().aboutBox, nullptr);
		h.tick();
		EXPECT_EQ(countOf(e().getFrame(), typeid(AboutBox)), 0);
	}
}

TEST_F(ControlsEditor, KeystrokeIconsOpenSwitchAndCloseTheKeyboardKeepingTheEditedKey)
{
	for (int slot = 0; slot < 6; ++slot)
		ASSERT_NE(pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, slot), nullptr) << slot;
	pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, 0)->keyMap.bytes[2] = 4; // 'a'
	pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, 1)->keyMap.bytes[1] = 0x02;
	pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, 1)->keyMap.bytes[2] = 5;

	reportToPage(fourCC("kbi"), 0, 1.f);
	auto* keyboard = dynamic_cast<KeyboardView*>(e().views().keyboardView);
	ASSERT_NE(keyboard, nullptr);
	EXPECT_EQ(keyboard->keystrokeIndex, 0);
	EXPECT_EQ(keyboard->keyMap, pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, 0)->keyMap);

	keyboard->keyMap.bytes[2] = 7; // edited on the keyboard
	reportToPage(fourCC("kbi"), 1, 1.f);
	ASSERT_EQ(e().views().keyboardView, keyboard);
	EXPECT_EQ(pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, 0)->keyMap.bytes[2], 7)
	    << "the edit stays in the icon left";
	EXPECT_EQ(keyboard->keystrokeIndex, 1);
	EXPECT_EQ(keyboard->keyMap, pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, 1)->keyMap);

	keyboard->keyMap.bytes[2] = 9;
	reportToPage(fourCC("kbi"), 1, 1.f);
	EXPECT_EQ(e().views().keyboardView, nullptr);
	EXPECT_EQ(countOf(e().getFrame(), typeid(KeyboardView)), 0);
	EXPECT_EQ(pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, 1)->keyMap.bytes[2], 9);
	EXPECT_EQ(pageControl<KeyboardIcon>(e(), ControlTag::kKeystrokeIcon, 1)->keyMap.bytes[1], 0x02);
	EXPECT_TRUE(takeReports().empty());
}

TEST_F(ControlsEditor, AJackViewClickedMarksItsJackAndShowsTheMainPage)
{
	ASSERT_NE(e().views().device->jacks[2], nullptr);
	e().views().device->jacks[2]->valueChanged();
	EXPECT_EQ(oxuf.curJack, 2);
	EXPECT_EQ(oxuf.pageRequest, kPageMain);
	for (int k = 0; k < 4; ++k)
	{
		ASSERT_NE(e().views().device->jacks[k], nullptr);
		EXPECT_EQ(e().views().device->jacks[k]->selected, k == 2);
	}
	expectReports(takeReports(), {{1, 76, 2 / 127.f, 2, 0}, {1, 2, 0.f, 2, 0}});
}

// The unit the window shows leaves, and the link's new list, published
// before the tick shows it, makes another unit current: a jack clicked on the
// picture that still shows the unit that left reaches no unit, and the window
// keeps its jack until the tick shows the unit now current.
TEST_F(ControlsEditor, AJackClickedOnAUnitThatLeftBeforeTheTickReachesNoUnit)
{
	publishUnitKeys({"001/002", "001/003", "", ""});
	oxuf.curDevice = 1;
	h.showCurrentUnit();
	h.tick();
	HeadlessEditor::takeCommands();
	publishUnitKeys({"001/002", "001/004", "", ""});
	const int jack = oxuf.curJack;
	ASSERT_NE(e().views().device->jacks[2], nullptr);
	e().views().device->jacks[2]->valueChanged();
	EXPECT_EQ(oxuf.curJack, jack);
	EXPECT_TRUE(takeReports().empty());
	publishUnitKeys({});
}

// The same once the tick took the new list, before the unit made current
// answers with its header, which draws its picture: the picture is still
// the old unit's, and a click on it reaches no unit. Its header drawn, a
// click selects the jack there.
TEST_F(ControlsEditor, AJackClickedOnThePictureOfAUnitThatLeftReachesNoUnitUntilItsSuccessorIsDrawn)
{
	publishUnitKeys({"001/002", "001/003", "", ""});
	oxuf.curDevice = 1;
	h.showCurrentUnit();
	h.tick();
	publishUnitKeys({"001/002", "", "", ""});
	ASSERT_EQ(oxuf.curDevice, 0);
	h.tick();
	HeadlessEditor::takeCommands();
	const int jack = oxuf.curJack;
	e().views().device->jacks[2]->valueChanged();
	EXPECT_EQ(oxuf.curJack, jack);
	EXPECT_TRUE(takeReports().empty()) << "the unit made current took the old picture's jack";

	// A memory header (0x82): layout 13, the jack, an OXQ2 (model 3).
	packetBuf header{};
	header.data[0] = 0x82;
	header.data[4] = 13;
	header.data[5] = static_cast<uint8_t>(jack);
	header.data[6] = 3;
	e().processBuf(0, header);
	HeadlessEditor::takeCommands();
	e().views().device->jacks[2]->valueChanged();
	EXPECT_EQ(oxuf.curJack, 2);
	EXPECT_FALSE(takeReports().empty());
	publishUnitKeys({});
}

// A picker's grid open on unit 1, which is pulled; the tick takes the new
// list before the unit made current answers (its header would close the
// current unit's pages): the grid has closed without a word, its picker
// showing what it showed, and a tile picked on it reaches no unit; its
// opener clicked meanwhile opens nothing and is drawn closed.
TEST_F(ControlsEditor, APickOnAGridWhoseUnitLeftReachesNoUnit)
{
	const struct
	{
		const char* name;
		std::function<QVOpenTileSelector*()> open;
		int code;
	} rows[] = {
	    {"the mode menu",
	     [&] {
		     auto* picker = pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 0);
		     picker->valueChanged();
		     return picker;
	     },
	     2},
	    {"the pedal-type picker",
	     [&] {
		     auto* picker = pageControl<QVOpenTileSelector>(e(), ControlTag::kPedalType);
		     picker->changed = 0;
		     picker->valueChanged();
		     return picker;
	     },
	     kPedalTripleSwitch},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		publishUnitKeys({"001/002", "001/003", "", ""});
		oxuf.curDevice = 1;
		h.showCurrentUnit();
		h.tick();
		QVOpenTileSelector* picker = row.open();
		ASSERT_NE(picker->openGrid, nullptr);
		const int shown = picker->selectedValue;
		HeadlessEditor::takeCommands();

		publishUnitKeys({"001/002", "", "", ""});
		h.tick();
		// A tile of the grid still there reports, as a click on it does.
		if (QVTileSelector* grid = picker->openGrid)
		{
			picker->selectedValue = row.code;
			picker->changed = 1;
			grid->chosen = 1;
			grid->listener->valueChanged(picker);
		}
		EXPECT_TRUE(takeReports().empty()) << "the unit made current took the pick";
		EXPECT_EQ(picker->openGrid, nullptr);
		EXPECT_FALSE(e().overlays().holdsWindow());
		EXPECT_EQ(picker->selectedValue, shown);
		// Its opener clicked again before the unit made current is drawn:
		// refused, it opens nothing and is not left drawn as open.
		picker->setValue(1.f);
		picker->valueChanged();
		EXPECT_EQ(picker->openGrid, nullptr);
		EXPECT_EQ(picker->getValue(), 0.f);
		EXPECT_TRUE(takeReports().empty());
		h.tick();
		EXPECT_EQ(e().notice().view(), nullptr) << "a pop-up closes without a word";
	}
	publishUnitKeys({});
}

TEST_F(ControlsEditor, CalibrationShowsItsRangeAndLocksTheJackChoice)
{
	// The jack views take the clicks over the unit picture, which takes none.
	const auto jacksTakeClicks = [&](bool on) {
		for (const OndixJack* jack : e().views().device->jacks)
			if (jack->getMouseEnabled() != on)
				return false;
		return !e().views().device->getMouseEnabled();
	};
	// A click on CALIBRATE, then on its range's top end.
	auto* calibrate = pageControl<QVTextButton>(e(), ControlTag::kCalibrate);
	calibrate->setValue(1.f);
	calibrate->valueChanged();
	expectReports(takeReports(), {{1, 5, 1.f, 3, 0}});
	ASSERT_NE(e().views().calibrationRange, nullptr);
	EXPECT_EQ(e().views().calibrationRange->getTag(), fourCC("cal2"));
	for (int c = 0; c < 3; ++c)
		EXPECT_FALSE(pageControl<QVTextButton>(e(), ControlTag::kToggle, c)->isVisible());
	EXPECT_TRUE(jacksTakeClicks(false));
	e().views().calibrationRange->setRangeMax(0.8f);
	e().views().calibrationRange->setValue(1.f);
	e().views().calibrationRange->valueChanged();
	expectReports(takeReports(), {{1, 19, 0.8f, 3, 0}});
	calibrate->setValue(0.f);
	calibrate->valueChanged();
	EXPECT_EQ(e().views().calibrationRange, nullptr);
	EXPECT_TRUE(jacksTakeClicks(true));

	// The same through the tick's passes, which keep it.
	calibrate->setValue(1.f);
	calibrate->valueChanged();
	h.tick();
	ASSERT_NE(e().views().calibrationRange, nullptr);
	EXPECT_TRUE(jacksTakeClicks(false));
	// Views shown again meanwhile (the chooser for a second unit, the jacks
	// laid out anew) take clicks when shown: the tick keeps them locked.
	for (QVExt* view :
	     {static_cast<QVExt*>(e().views().deviceSelector), static_cast<QVExt*>(e().views().device->jacks[1])})
	{
		view->setCanSee(false);
		view->setCanSee(true);
	}
	h.tick();
	EXPECT_FALSE(e().views().deviceSelector->getMouseEnabled());
	EXPECT_TRUE(jacksTakeClicks(false));
	calibrate->setValue(0.f);
	calibrate->valueChanged();
	h.tick();
	EXPECT_EQ(e().views().calibrationRange, nullptr);
	EXPECT_TRUE(jacksTakeClicks(true));
}

// A unit pulled during a calibration as the link takes a pull its read
// phase notices: the unit closed leaves a gap in the list it publishes, and
// the list rebuilt at its next turn follows with a notice of its own. The
// calibration is decided on the rebuilt list: it goes on while its unit is
// current there, and its end goes to that unit where the rebuilt list puts
// it; an end queued for the list with the gap would be dropped with it.
TEST_F(ControlsEditor, APullSeenInTwoListsDecidesTheCalibrationOnTheRebuiltOne)
{
	const std::array<UnitKey, 4> plugged{"001/001", "001/002", "001/003", "001/004"};
	const struct
	{
		const char* name;
		int units, calibrating;
		std::array<UnitKey, 4> withGap, rebuilt;
		std::vector<Report> ends; // command 5 after the start
		bool goesOn;
	} rows[] = {
	    {"the unit before it pulled, it stays current", 2, 1, {"", "001/002"}, {"001/002"}, {}, true},
	    {"the unit before it pulled, the last current and kept so",
	     3,
	     2,
	     {"001/001", "", "001/003"},
	     {"001/001", "001/003"},
	     {},
	     true},
	    {"the calibrating unit pulled", 2, 0, {"", "001/002"}, {"001/002"}, {}, false},
	};
	auto* calibrate = pageControl<QVTextButton>(e(), ControlTag::kCalibrate);
	// The link's connection update: the count, the list (the current index
	// following its unit), then the count for the tick.
	const auto linkPublishes = [&](const std::array<UnitKey, 4>& keys, int units) {
		oxuf.numOpened = units;
		publishUnitKeys(keys);
		oxuf.openedChanged = units;
		h.tick();
	};
	// The worker's part: what was queued is taken and written.
	const auto calibrateCommands = [] {
		std::vector<Report> out;
		for (const Report& r : takeReports())
			if (r.code == 5)
				out.push_back(r);
		outq.settle(true);
		return out;
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		oxuf.curDevice = row.calibrating;
		linkPublishes(plugged, row.units);
		h.showCurrentUnit();
		calibrate->setValue(1.f);
		calibrate->valueChanged();
		h.tick();
		expectReports(calibrateCommands(), {{row.calibrating, 5, 1.f, 3, 0}});

		const int left = row.units - 1;
		linkPublishes(row.withGap, left);
		linkPublishes(row.rebuilt, left);
		expectReports(calibrateCommands(), row.ends);
		EXPECT_EQ(calibrate->getValue() >= 0.5f, row.goesOn);
		EXPECT_EQ(e().views().calibrationRange != nullptr, row.goesOn);

		calibrate->setValue(0.f);
		calibrate->valueChanged();
		calibrateCommands();
		linkPublishes(plugged, row.units);
		calibrateCommands();
	}
	oxuf.numOpened = 0;
}

// The current jack's pedal type reported during a calibration (the page may
// follow a jack before its type comes): a type without calibration ends it,
// as a click on CALIBRATE does; one with a calibration keeps it.
TEST_F(ControlsEditor, APedalTypeWithoutCalibrationEndsOneUnderWay)
{
	auto* calibrate = pageControl<QVTextButton>(e(), ControlTag::kCalibrate);
	const auto pedalKind = [&](OX_PedalType t) {
		packetBuf report{};
		report.data[0] = 0x81;
		report.data[1] = static_cast<std::uint8_t>(oxuf.curJack.load());
		report.data[5] = report.data[1]; // sub-code 0: the jack's pedal kind
		report.data[8] = static_cast<std::uint8_t>(t);
		e().processBuf(oxuf.curDevice, report);
		h.tick();
	};
	pedalKind(kPedalExpression);
	calibrate->setValue(1.f);
	calibrate->valueChanged();
	h.tick();
	ASSERT_NE(e().views().calibrationRange, nullptr);
	pedalKind(kPedalHiHat);
	EXPECT_NE(e().views().calibrationRange, nullptr);
	EXPECT_GE(calibrate->getValue(), 0.5f);
	pedalKind(kPedalFootswitch);
	EXPECT_EQ(e().views().calibrationRange, nullptr);
	EXPECT_LT(calibrate->getValue(), 0.5f);
	EXPECT_FALSE(calibrate->isVisible());
	EXPECT_TRUE(e().views().deviceSelector->getMouseEnabled());
}

// The jack's pedal type outlives the tick's one-shot placement request:
// what the user does after the tick's next pass still sees the jack's pedal.

// CALIBRATE on and off on piano pedals: every column's INVERT and TOGGLE
// come back as they were.
TEST_F(ControlsEditor, CalibrationOffShowsTheOptionsOfEveryColumnOfThePianoPedals)
{
	setFirmware(2, 9, 4, 7);
	h.showJackPage(kPedalPiano, 2, 9, 4, 7);
	const int modes[3] = {1, 1, 1};
	const int subs[3] = {0, 0, 0};
	h.setModes(modes, subs);
	h.tick();
	ASSERT_EQ(e().windowState().currentPedalType, -1) << "the tick served its placement request";
	const auto shown = [](QVTextButton* b) { return b->getCanSee() && b->isVisible(); };
	bool before[3][2];
	for (int c = 0; c < 3; ++c)
	{
		before[c][0] = shown(pageControl<QVTextButton>(e(), ControlTag::kInvert, c));
		before[c][1] = shown(pageControl<QVTextButton>(e(), ControlTag::kToggle, c));
	}
	ASSERT_TRUE(before[1][0] || before[1][1] || before[2][0] || before[2][1]);

	pageControl<QVTextButton>(e(), ControlTag::kCalibrate)->setValue(1.f);
	pageControl<QVTextButton>(e(), ControlTag::kCalibrate)->valueChanged();
	for (int c = 0; c < 3; ++c)
		EXPECT_FALSE(shown(pageControl<QVTextButton>(e(), ControlTag::kInvert, c)) ||
		             shown(pageControl<QVTextButton>(e(), ControlTag::kToggle, c)))
		    << c;
	pageControl<QVTextButton>(e(), ControlTag::kCalibrate)->setValue(0.f);
	pageControl<QVTextButton>(e(), ControlTag::kCalibrate)->valueChanged();
	h.tick(); // lays out the columns asked for
	for (int c = 0; c < 3; ++c)
	{
		SCOPED_TRACE("column " + std::to_string(c));
		EXPECT_EQ(shown(pageControl<QVTextButton>(e(), ControlTag::kInvert, c)), before[c][0]);
		EXPECT_EQ(shown(pageControl<QVTextButton>(e(), ControlTag::kToggle, c)), before[c][1]);
	}
}

// The middle column's behaviour grid of the three-column pedals opens
// centred under it, also after the tick's next pass.
TEST_F(ControlsEditor, MiddleBehaviourGridOfThreeColumnPedalsOpensCentred)
{
	setFirmware(2, 9, 4, 7);
	for (const OX_PedalType type : {kPedalTripleSwitch, kPedalPiano})
	{
		SCOPED_TRACE(int(type));
		h.showJackPage(type, 2, 9, 4, 7);
		h.tick();
		// The middle column: output 3 of a piano pedal, which shows outputs
		// 2, 3, 1.
		auto* middle =
		    pageControl<QVOpenTileSelector>(e(), ControlTag::kBehaviour, type == kPedalPiano ? 2 : 1);
		middle->valueChanged();
		ASSERT_NE(e().views().openPopup, nullptr);
		CRect r = QVDrawTools::getSmallerRect(e().views().layout->mainRect, 0.5, 0.87, 0);
		r.offset(0, 0.005 * e().views().layout->mainRect.getHeight());
		r.setWidth(r.getWidth() * 2);
		EXPECT_EQ(e().views().openPopup->getViewSize(), QVDrawTools::getSmallerRect(r, 0.6, 0.6, 12));
		middle->valueChanged();
		h.tick();
	}
	EXPECT_TRUE(takeReports().empty());
}

// The further-pedal picker's face after the pedal-reset question (OK, then
// Cancel) and after SENSE, each after the face showed another choice: its
// own face on a jack of a basic kind, the jack's pedal on a jack of a
// further kind (its own face would not say what is plugged in).
TEST_F(ControlsEditor, PedalResetAndSenseShowTheJacksPedalOnThePickersFace)
{
	QVOpenTileSelector* picker = pageControl<QVOpenTileSelector>(e(), ControlTag::kPedalType);
	ASSERT_NE(picker, nullptr);
	const auto faceOf = [&](OX_PedalType type) {
		if (type < kPedalRibbon)
			return picker->placeholderArtwork;
		for (QVTileChoice* c = picker->firstChoice; c; c = c->next)
			if (c->value == type)
				return c->artwork;
		return static_cast<QV_SVG_BaseObject*>(nullptr);
	};
	enum Step
	{
		kResetOK,
		kResetCancel,
		kSense
	};
	for (const OX_PedalType type :
	     {kPedalExpression, kPedalFootswitch, kPedalRibbon, kPedalEncoder, kPedalTripleSwitch, kPedalHiHat})
	{
		SCOPED_TRACE(int(type));
		h.showJackPage(type);
		h.tick();
		ASSERT_NE(faceOf(type), nullptr);
		EXPECT_EQ(picker->artwork, faceOf(type));
		for (const Step step : {kResetOK, kResetCancel, kSense})
		{
			SCOPED_TRACE(int(step));
			picker->selectChoice(11);
			ASSERT_NE(picker->artwork, faceOf(type));
			if (step == kSense)
			{
				pageControl<QVTextButton>(e(), ControlTag::kSensing)->setValue(1.f);
				pageControl<QVTextButton>(e(), ControlTag::kSensing)->valueChanged();
				expectReports(takeReports(), {{1, 11, 1.f, 3, 0}});
			}
			else
			{
				ASSERT_TRUE(choosePedalType(e(), 11));
				ASSERT_TRUE(editor_test::answerQuestion(e(), step == kResetOK));
				EXPECT_EQ(takeReports().size(), step == kResetOK ? 1u : 0u);
			}
			EXPECT_EQ(picker->artwork, faceOf(type));
			h.ticks(3);
		}
	}
}

TEST_F(ControlsEditor, SysExReportsCarryAtMost11Bytes)
{
	const unsigned char bytes[12] = {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xF7};
	for (const int n : {3, 11, 12})
	{
		SCOPED_TRACE(n);
		BoundUnit unit;
		unit.bindCurrent();
		EXPECT_EQ(e().jackPage().sendSysEx(unit, oxuf.curJack, 2, bytes, n), n <= 11);
		const auto packets = HeadlessEditor::takeCommands();
		if (n > 11)
		{
			EXPECT_TRUE(packets.empty());
			continue;
		}
		ASSERT_EQ(packets.size(), 1u);
		const auto& r = packets[0].report;
		EXPECT_EQ(packets[0].device, 1);
		EXPECT_EQ(r[0], 0x7B);
		EXPECT_EQ(r[1], 3);
		EXPECT_EQ(r[2], 2);
		EXPECT_EQ(r[3], n);
		EXPECT_EQ(std::memcmp(r + 4, bytes, n), 0);
		for (int i = 4 + n; i < 64; ++i)
			EXPECT_EQ(r[i], 0) << i;
	}
}

// A SysEx button opens the editor on its slot; the same button closes it,
// another one switches slots unless the text was edited; a saved message
// goes to the unit as report 0x7B and into its button; cancel only closes.
TEST_F(ControlsEditor, SysExButtonsAndTheirEditor)
{
	OX_SysEx_View* buttons[3];
	for (int k = 0; k < 3; ++k)
	{
		buttons[k] = pageControl<OX_SysEx_View>(e(), ControlTag::kSysEx[k], k);
		ASSERT_NE(buttons[k], nullptr);
	}
	const auto press = [&](int k) {
		buttons[k]->setValue(1.f);
		buttons[k]->valueChanged();
	};
	const auto editorView = [&] { return dynamic_cast<OX_SysEx_Editor*>(e().views().sysExEditor); };

	press(1);
	ASSERT_NE(editorView(), nullptr);
	EXPECT_EQ(editorView()->slot, 1);
	EXPECT_EQ(editorView()->unitSlot, buttons[1]->getSubIndex());
	press(1);
	EXPECT_EQ(e().views().sysExEditor, nullptr);
	EXPECT_EQ(countOf(e().getFrame(), typeid(OX_SysEx_Editor)), 1) << "left for the tick";
	h.tick();
	EXPECT_EQ(countOf(e().getFrame(), typeid(OX_SysEx_Editor)), 0);

	press(0);
	ASSERT_NE(editorView(), nullptr);
	editorView()->edited = true;
	press(2);
	EXPECT_EQ(editorView()->slot, 0);
	EXPECT_EQ(buttons[2]->getValue(), 0.f);
	EXPECT_TRUE(editorView()->errorLabel->isVisible());
	EXPECT_STREQ(editorView()->errorLabel->pendingText, "Save or cancel first.");
	editorView()->edited = false;
	press(2);
	EXPECT_EQ(editorView()->slot, 2);
	EXPECT_EQ(buttons[0]->getValue(), 0.f);

	ASSERT_EQ(editorView()->check("43 12 00"), nullptr);
	HeadlessEditor::takeCommands();
	report(fourCC("sxe"), 0, 0.f);
	const auto packets = HeadlessEditor::takeCommands();
	ASSERT_EQ(packets.size(), 1u);
	EXPECT_EQ(packets[0].device, 1);
	const unsigned char want[7] = {0x7B, 3, static_cast<unsigned char>(buttons[2]->getSubIndex()), 3, 0x43,
	                               0x12, 0};
	EXPECT_EQ(std::memcmp(packets[0].report, want, sizeof want), 0);
	EXPECT_STREQ(buttons[2]->hexText, "F0431200F7");
	EXPECT_EQ(buttons[2]->length, 3);
	EXPECT_EQ(buttons[2]->getValue(), 0.f);
	EXPECT_EQ(oxuf.removeSysExEditor.load(), 1);
	h.tick();
	EXPECT_EQ(e().views().sysExEditor, nullptr);

	press(1);
	report(fourCC("sysc"), 0, 0.f);
	EXPECT_EQ(buttons[1]->getValue(), 0.f);
	EXPECT_TRUE(HeadlessEditor::takeCommands().empty());
	h.tick();
	EXPECT_EQ(e().views().sysExEditor, nullptr);
}

TEST_F(ControlsEditor, TheManualIsOneArgumentToTheDesktopOpener)
{
	const fs::path bin = fs::path(std::getenv("HOME")) / "bin";
	const fs::path home = fs::path(std::getenv("HOME")) / "a \"b\" 'c' d";
	fs::create_directories(bin);
	fs::create_directories(home);
	const fs::path out = bin / "args";
	{
		std::ofstream stub(bin / "xdg-open");
		stub << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\nmv \""
		     << out.string() << ".tmp\" \"" << out.string() << "\"\n";
	}
	fs::permissions(bin / "xdg-open", fs::perms::owner_all);
	const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
	setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
	setenv("HOME", home.c_str(), 1);
	QV_Paths::Get().forget();
	const std::string want = std::string(QV_Paths::Get().manualPath()) + "/MIDIOndix.pdf";

	report(fourCC("man"), 0, 1.f);

	hidtest::waitFor([&] { return fs::exists(out); });
	setenv("PATH", oldPath.c_str(), 1);
	ASSERT_TRUE(fs::exists(out));
	std::ifstream in(out);
	std::string count, arg;
	std::getline(in, count);
	std::getline(in, arg);
	EXPECT_EQ(count, "1");
	EXPECT_EQ(arg, want);
	EXPECT_NE(arg.find("a \"b\" 'c' d"), std::string::npos);
}

TEST_F(ControlsEditor, AGestureLampClickTestsItsSwitchAndLightsItsField)
{
	GestureSwitches* gesture = pageControl<GestureSwitches>(e(), ControlTag::kGestures);
	ASSERT_NE(gesture, nullptr);
	QVBasicNumbericTextEdit* min = pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kMin, 1)->field;
	QVBasicNumbericTextEdit* max = pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kMax, 1)->field;
	auto reset = [&](bool visible) {
		for (auto* edit : {pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kMin, 1),
		                   pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kMax, 1)})
		{
			edit->setCanSee(visible);
			edit->field->startRequested = false;
			edit->field->level = 0;
			edit->field->meterValue = 0;
		}
	};
	const struct
	{
		int clicked;
		bool visible;
		std::vector<Report> want;
		QVBasicNumbericTextEdit* lit;
	} cases[] = {
	    {0, true, {{1, 59, 0.4f, 3, 0}}, nullptr}, // the threshold dragged: no test, no light
	    {1, true, {{1, 61, 1 / 65535.f, 3, 0}}, min},
	    {2, true, {{1, 61, 2 / 65535.f, 3, 0}}, max},
	    {1, false, {{1, 61, 1 / 65535.f, 3, 0}}, nullptr}, // a hidden field stays dark
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE("switch " + std::to_string(c.clicked) + (c.visible ? "" : ", fields hidden"));
		reset(c.visible);
		gesture->clickedSwitch = c.clicked;
		gesture->setValue(0.4f);
		gesture->valueChanged();
		expectReports(takeReports(), c.want);
		for (auto* field : {min, max})
		{
			EXPECT_EQ(field->startRequested, field == c.lit);
			EXPECT_EQ(field->level, field == c.lit ? 1.0 : 0.0);
			EXPECT_EQ(field->meterValue, field == c.lit ? 1.0 : 0.0);
		}
	}

	// The light starts at the next draw and fades on the field's own timer.
	reset(true);
	gesture->clickedSwitch = 2;
	gesture->valueChanged();
	takeReports();
	auto context = COffscreenContext::create(CPoint(500, 300));
	h.drawWindow(context);
	ASSERT_NE(max->timer, nullptr);
	EXPECT_TRUE(max->timer->isRunning());
	EXPECT_FALSE(max->startRequested);
	h.loop.advance(200);
	EXPECT_NEAR(max->level, 0.8, 1e-9);
	h.loop.advance(4 * 120);
	EXPECT_LE(max->level, 0.05);
	EXPECT_TRUE(max->timer->isRunning());
	h.loop.advance(120);
	EXPECT_EQ(max->level, 0.0);
	EXPECT_FALSE(max->timer->isRunning());
	EXPECT_EQ(min->timer, nullptr);
}

TEST_F(ControlsEditor, ShiftOnTheNoDeviceManualButtonStartsTheDataLogInstead)
{
	const fs::path home = std::getenv("HOME");
	const fs::path bin = home / "bin";
	const fs::path calls = bin / "calls";
	fs::create_directories(bin);
	{
		std::ofstream stub(bin / "xdg-open");
		stub << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << calls.string() << "\"\n";
	}
	fs::permissions(bin / "xdg-open", fs::perms::owner_all);
	const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
	setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

	const fs::path dataLog = home / "Desktop" / "DATA_Log.hex";
	fs::create_directories(dataLog.parent_path());
	TempHome::write(dataLog, "an older run");
	e().showNoConnect(true);
	QVButton* button = e().views().manualButton;
	ASSERT_NE(button, nullptr);
	auto press = [&](int32_t buttons) {
		button->lastButtons = CButtonState(buttons);
		button->setValue(1);
		e().valueChanged(button);
	};

	press(kLButton | kShift);
	ASSERT_TRUE(QV_Log::Get().dataLogOpen());
	EXPECT_TRUE(fs::equivalent(QV_Log::Get().dataLogPath(), dataLog));
	EXPECT_EQ(fs::file_size(dataLog), 0u);
	EXPECT_EQ(button->getValue(), 1.f); // nothing else happens

	// A second start finds the stream open and truncates nothing.
	std::ofstream(dataLog, std::ios::app) << "recorded";
	press(kLButton | kShift);
	EXPECT_EQ(TempHome::read(dataLog), "recorded");

	// Without Shift the button opens the manual, and only this press did.
	press(kLButton);
	EXPECT_EQ(button->getValue(), 0.f);
	hidtest::waitFor([&] { return TempHome::read(calls).find('\n') != std::string::npos; });
	setenv("PATH", oldPath.c_str(), 1);
	EXPECT_EQ(TempHome::read(calls), std::string(QV_Paths::Get().manualPath()) + "/MIDIOndix.pdf\n");
	EXPECT_EQ(TempHome::read(dataLog), "recorded");
}

} // namespace

namespace {

// The map's line of a control, found by its tag, sub-index and place.
std::string mapLineOf(const std::string& map, CControl* control)
{
	CRect r = control->getViewSize();
	control->translateToGlobal(r);
	std::ostringstream prefix;
	prefix << control->getTag() << ' ' << int(control->getSubIndex()) << ' ' << int(r.left) << ' '
	       << int(r.top) << ' ' << int(r.right) << ' ' << int(r.bottom) << ' ';
	std::istringstream lines(map);
	for (std::string line; std::getline(lines, line);)
		if (line.rfind(prefix.str(), 0) == 0)
			return line.substr(prefix.str().size());
	return {};
}

// The value of the map's first line: what the window has still to draw.
double leftToDrawIn(const std::string& map)
{
	std::istringstream line(map.substr(0, map.find('\n')));
	std::string field;
	for (int i = 0; i < 8; ++i)
		line >> field;
	double value = -1;
	line >> value;
	return value;
}

// The editor's clock moved by hand while it lives: the control map is
// written at most once per interval while the window changes.
class HandClock
{
public:
	HandClock() { Clock::install(&clock_); }
	~HandClock() { Clock::install(nullptr); }
	HandClock(const HandClock&) = delete;
	HandClock& operator=(const HandClock&) = delete;
	void pass(int64_t micros) { now += micros; }
	// Past the map's interval: the next change is written at once.
	void quietSpell() { pass(kControlMapIntervalMicros); }

private:
	static inline int64_t now = 1000000000;
	testclock::HandClock clock_{now};
};

// As the window paints: the frame's invalid rectangles taken, then drawn.
void paintWindow(CFrame* frame, COffscreenContext* context)
{
	const std::vector<CRect> rects = frame->getInvalidRects();
	frame->platformOnPaintStarted();
	context->beginDraw();
	for (const CRect& r : rects)
		frame->platformDrawRect(context, r);
	context->endDraw();
	frame->platformOnPaintEnded();
}

// Ticks and paints until the map says nothing is left (bounded): the
// artwork store builds a drawing or two per paint, the pedal waits for it.
double tickAndPaintUntilDrawn(HeadlessEditor& h, COffscreenContext* context)
{
	CFrame* frame = h.editor->getFrame();
	for (int i = 0; i < 400 && leftToDrawIn(controlMapOf(frame)) > 0; ++i)
	{
		h.tick();
		paintWindow(frame, context);
	}
	return leftToDrawIn(controlMapOf(frame));
}

} // namespace

TEST_F(ControlsEditor, TheControlMapListsEveryControlWithItsClassStateValueAndCaption)
{
	const std::string path = std::string(std::getenv("HOME")) + "/controls.map";
	setenv("NOTABOARD_CONTROL_MAP", path.c_str(), 1);
	h.tick();
	unsetenv("NOTABOARD_CONTROL_MAP");
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	EXPECT_EQ(text.str(), controlMapOf(e().getFrame()));

	// Each function picker once, at its place in the window: class, shown,
	// value, and no caption.
	CControl* picker = pageControl<QVOpenTileSelector>(e(), ControlTag::kFunction, 0);
	ASSERT_TRUE(picker->isVisible());
	std::ostringstream picked;
	picked << "QVOpenTileSelector 1 " << picker->getValue() << ' ';
	EXPECT_EQ(mapLineOf(text.str(), picker), picked.str()) << text.str();

	// A field's caption is its text, blanks kept.
	CTextEdit* field = pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kNumber, 0)->field;
	field->setText("12 ab");
	const std::string fieldLine = mapLineOf(controlMapOf(e().getFrame()), field);
	EXPECT_EQ(fieldLine.substr(fieldLine.size() - 6), " 12 ab") << fieldLine;

	// The switch-type button says its state.
	for (const auto& [value, state] : {std::pair{1.f, "Momentary"}, std::pair{0.f, "Latch"}})
	{
		pageControl<InputType>(e(), ControlTag::kSwitchType, 0)->setValue(value);
		const std::string line =
		    mapLineOf(controlMapOf(e().getFrame()), pageControl<InputType>(e(), ControlTag::kSwitchType, 0));
		EXPECT_EQ(line.substr(line.rfind(' ') + 1), state) << line;
	}

	// A pedal picture as the last draw placed it: a part line after its
	// control, its value the kind it picks.
	PedSelector* pedals = pageControl<PedSelector>(e(), ControlTag::kPedalKind);
	ASSERT_TRUE(pedals->isVisible());
	const CRect row = pedals->getViewSize();
	pedals->hitBoxes[3] = CRect(row.left + 30, row.top, row.left + 40, row.bottom);
	CRect tile = pedals->hitBoxes[3];
	pedals->translateToGlobal(tile);
	std::ostringstream part;
	part << "\n10 0 " << int(tile.left) << ' ' << int(tile.top) << ' ' << int(tile.right) << ' '
	     << int(tile.bottom) << " PedSelectorTile 1 3 \n";
	EXPECT_NE(controlMapOf(e().getFrame()).find(part.str()), std::string::npos) << part.str();

	// A hidden control is listed, not shown; so is one inside a hidden
	// container.
	pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kChannel, 2)->field->setVisible(false);
	const std::string hidden =
	    mapLineOf(controlMapOf(e().getFrame()),
	              pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kChannel, 2)->field);
	EXPECT_NE(hidden.find(" 0 "), std::string::npos) << hidden;
	EXPECT_EQ(hidden.find(" 1 "), std::string::npos) << hidden;
	pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kChannel, 2)->field->setVisible(true);
	CViewContainer* around = pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kChannel, 2);
	around->setVisible(false);
	const std::string inside =
	    mapLineOf(controlMapOf(e().getFrame()),
	              pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kChannel, 2)->field);
	around->setVisible(true);
	std::istringstream fields(inside);
	std::string cls;
	int shown = -1;
	fields >> cls >> shown;
	EXPECT_EQ(shown, 0) << inside;
}

// The artwork store's line tells whether every drawing is built, so that a
// script can wait for the pictures before it takes one.
TEST_F(ControlsEditor, TheControlMapTellsWhenTheArtworkIsBuilt)
{
	SVGPathView* store = e().views().artwork;
	ASSERT_NE(store, nullptr);
	const bool built = store->allBuilt;
	auto storeLine = [&] {
		std::istringstream lines(controlMapOf(e().getFrame()));
		for (std::string line; std::getline(lines, line);)
			if (line.find(" SVGPathView ") != std::string::npos)
				return line.substr(line.find(" SVGPathView "));
		return std::string();
	};
	store->allBuilt = false;
	EXPECT_EQ(storeLine(), " SVGPathView 0 0 ");
	store->allBuilt = true;
	EXPECT_EQ(storeLine(), " SVGPathView 0 1 ");
	store->allBuilt = built;
}

// The window's own line, first, says what it has still to draw, so that a
// script pictures a finished window: each way a redraw waits (an invalid
// rectangle, a dirty view, a redraw the editor scheduled, a page shown by
// the tick) counts until the window has painted it.
TEST_F(ControlsEditor, TheControlMapFirstLineCountsWhatTheWindowHasStillToDraw)
{
	h.enableDrawing(); // the pedal picture waits for a unit
	CFrame* frame = e().getFrame();
	auto context = COffscreenContext::create(CPoint(500, 300));
	auto leftToDraw = [&] {
		const std::string map = controlMapOf(frame);
		std::istringstream line(map.substr(0, map.find('\n')));
		long tag = -1;
		int sub = -1, left = -1, top = -1, right = -1, bottom = -1, shown = -1;
		std::string cls;
		double value = -1;
		line >> tag >> sub >> left >> top >> right >> bottom >> cls >> shown >> value;
		EXPECT_EQ(cls, "CFrame") << map.substr(0, map.find('\n'));
		EXPECT_EQ(CRect(left, top, right, bottom), frame->getViewSize());
		EXPECT_EQ(shown, 1);
		return value;
	};
	auto paint = [&] { paintWindow(frame, context); };
	auto finish = [&] { return tickAndPaintUntilDrawn(h, context); };
	ASSERT_EQ(finish(), 0);

	CControl* pedals = pageControl<PedSelector>(e(), ControlTag::kPedalKind);
	ASSERT_TRUE(pedals->isVisible());
	pedals->invalid();
	EXPECT_GE(leftToDraw(), 1);
	paint();
	EXPECT_EQ(leftToDraw(), 0);

	// Dirty until the idle turns it into an invalid rectangle, then that.
	pedals->setDirty(true);
	EXPECT_EQ(leftToDraw(), 1);
	frame->idle();
	EXPECT_EQ(leftToDraw(), 1);
	paint();
	EXPECT_EQ(leftToDraw(), 0);
	// A hidden view's dirt is never drawn, so it counts for nothing.
	pedals->setVisible(false);
	paint();
	pedals->setDirty(true);
	EXPECT_EQ(leftToDraw(), 0);
	pedals->setVisible(true);
	EXPECT_EQ(finish(), 0);

	// A whole-window redraw scheduled for a later tick counts from now.
	oxuf.refreshCountdown = 2;
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_GE(leftToDraw(), 1) << "tick " << i;
		h.tick();
		paint();
	}
	EXPECT_EQ(leftToDraw(), 0);

	// A page the tick shows, and the jack page again: both drawn before 0.
	// The written map says so too: the tick's with its page still to draw,
	// then the one written when the window has painted it.
	const std::string path = std::string(std::getenv("HOME")) + "/controls.map";
	auto written = [&] {
		std::ifstream in(path);
		std::string cls;
		double value = -1;
		for (int field = 0; field < 6 && in >> value; ++field)
			;
		in >> cls >> value >> value;
		EXPECT_EQ(cls, "CFrame");
		return value;
	};
	HandClock clock;
	setenv("NOTABOARD_CONTROL_MAP", path.c_str(), 1);
	for (int page : {kPageRouting, kPageMain})
	{
		clock.quietSpell();
		oxuf.pageRequest = page;
		h.tick();
		EXPECT_GE(leftToDraw(), 1) << page;
		EXPECT_GE(written(), 1) << page;
		EXPECT_EQ(finish(), 0) << page;
		// The first tick that finds the window as the last paint left it.
		h.tick();
		EXPECT_EQ(written(), 0) << page;
	}
	unsetenv("NOTABOARD_CONTROL_MAP");
}

// The map is built and written again after each kind of change it shows,
// shown or hidden, and exactly as it then is; while the window only ticks
// and paints, it is not built at all.
TEST_F(ControlsEditor, TheControlMapIsBuiltAgainOnlyAfterAChange)
{
	h.enableDrawing();
	HandClock clock; // each step below a while after the one before
	CFrame* frame = e().getFrame();
	auto context = COffscreenContext::create(CPoint(500, 300));
	const std::string path = std::string(std::getenv("HOME")) + "/controls.map";
	setenv("NOTABOARD_CONTROL_MAP", path.c_str(), 1);
	auto serve = [&](int ticks) {
		for (int i = 0; i < ticks; ++i)
		{
			h.tick();
			paintWindow(frame, context);
		}
	};
	// Until nothing changes: the last paints leave nothing to draw.
	ASSERT_EQ(tickAndPaintUntilDrawn(h, context), 0);
	serve(3);
	const ControlMapCounts idle = controlMapCounts();
	serve(20);
	EXPECT_EQ(controlMapCounts().built, idle.built);
	EXPECT_EQ(controlMapCounts().written, idle.written);
	EXPECT_EQ(TempHome::read(path), controlMapOf(frame));

	// A text field the map shows, and the box around it.
	auto shownInMap = [&](CControl* control) {
		std::istringstream line(mapLineOf(controlMapOf(frame), control));
		std::string cls;
		int shown = -1;
		line >> cls >> shown;
		return shown == 1;
	};
	QVCombinationTextEdit* around = nullptr;
	for (int k = 0; k < 3 && !around; ++k)
		for (QVCombinationTextEdit* box :
		     {static_cast<QVCombinationTextEdit*>(
		          pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kChannel, k)),
		      static_cast<QVCombinationTextEdit*>(
		          pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kNumber, k))})
			if (!around && shownInMap(box->field))
				around = box;
	ASSERT_NE(around, nullptr);
	CTextEdit* field = around->field;
	InputType* type = pageControl<InputType>(e(), ControlTag::kSwitchType, 0);
	CControl* pedals = pageControl<PedSelector>(e(), ControlTag::kPedalKind);
	const CRect place = field->getViewSize();
	struct Change
	{
		const char* what;
		std::function<void()> make;
	};
	const Change changes[] = {
	    {"moved", [&] { field->setViewSize(CRect(place).offset(3, 2)); }},
	    {"hidden", [&] { field->setVisible(false); }},
	    {"caption while hidden", [&] { field->setText("34 cd"); }},
	    {"shown", [&] { field->setVisible(true); }},
	    {"caption", [&] { field->setText("56 ef"); }},
	    {"moved back", [&] { field->setViewSize(place); }},
	    {"value", [&] { type->setValue(type->getValue() > 0.5f ? 0.f : 1.f); }},
	    {"switch hidden", [&] { type->setVisible(false); }},
	    {"value while hidden", [&] { type->setValue(type->getValue() > 0.5f ? 0.f : 1.f); }},
	    {"switch shown", [&] { type->setVisible(true); }},
	    {"container hidden", [&] { around->setVisible(false); }},
	    {"caption in a hidden container", [&] { field->setText("78 gh"); }},
	    {"container shown", [&] { around->setVisible(true); }},
	    {"redraw asked", [&] { pedals->invalid(); }},
	    {"marked dirty", [&] { pedals->setDirty(true); }},
	};
	for (const Change& change : changes)
	{
		const ControlMapCounts before = controlMapCounts();
		clock.quietSpell();
		change.make();
		h.tick();
		EXPECT_GT(controlMapCounts().written, before.written) << change.what;
		EXPECT_EQ(TempHome::read(path), controlMapOf(frame)) << change.what;
		clock.quietSpell();
		paintWindow(frame, context);
		EXPECT_EQ(TempHome::read(path), controlMapOf(frame)) << change.what;
		EXPECT_EQ(leftToDrawIn(TempHome::read(path)), 0) << change.what;
		serve(2);
		const ControlMapCounts settled = controlMapCounts();
		serve(5);
		EXPECT_EQ(controlMapCounts().built, settled.built) << change.what;
	}
	// The first line counts what is left to draw between the tick and the
	// paint.
	clock.quietSpell();
	pedals->invalid();
	h.tick();
	EXPECT_GE(leftToDrawIn(TempHome::read(path)), 1);
	clock.quietSpell();
	paintWindow(frame, context);
	EXPECT_EQ(leftToDrawIn(TempHome::read(path)), 0);
	unsetenv("NOTABOARD_CONTROL_MAP");
}

// While the window changes at every tick (a flood of reports), the map is
// written once per interval, not after every tick and paint: the file
// writes would take the GUI thread's time from the window. The first call
// that finds the window as the one before left it writes the map at once.
TEST_F(ControlsEditor, TheControlMapIsWrittenOncePerIntervalWhileTheWindowChanges)
{
	h.enableDrawing();
	HandClock clock;
	CFrame* frame = e().getFrame();
	auto context = COffscreenContext::create(CPoint(500, 300));
	const std::string path = std::string(std::getenv("HOME")) + "/controls.map";
	setenv("NOTABOARD_CONTROL_MAP", path.c_str(), 1);
	ASSERT_EQ(tickAndPaintUntilDrawn(h, context), 0);
	h.tick();
	ASSERT_EQ(TempHome::read(path), controlMapOf(frame));

	CTextEdit* field = pageControl<QVStackedNumericTextEdit>(e(), ControlTag::kChannel, 0)->field;
	constexpr int kTicks = 60;
	constexpr int64_t kTickMicros = 10000;
	constexpr uint64_t kIntervals = kTicks * kTickMicros / kControlMapIntervalMicros;
	const ControlMapCounts before = controlMapCounts();
	for (int i = 0; i < kTicks; ++i)
	{
		clock.pass(kTickMicros);
		field->setText(std::to_string(i).c_str());
		h.tick();
		paintWindow(frame, context);
	}
	const uint64_t writes = controlMapCounts().written - before.written;
	EXPECT_GE(writes, kIntervals - 1) << "a reader still follows the window";
	EXPECT_LE(writes, kIntervals + 1);

	h.tick();
	EXPECT_EQ(TempHome::read(path), controlMapOf(frame));
	EXPECT_EQ(leftToDrawIn(TempHome::read(path)), 0);
	EXPECT_NE(mapLineOf(TempHome::read(path), field).find(std::to_string(kTicks - 1)), std::string::npos);
	unsetenv("NOTABOARD_CONTROL_MAP");
}

// A pop-up grid that is open and left alone leaves the window nothing to
// draw, as an idle window: each of the transformer page's type pickers
// (the jack page's pickers open theirs on the main container).
TEST_F(ControlsEditor, AnOpenTypePopUpOfTheTransformerPageLeavesNothingToDraw)
{
	h.enableDrawing();
	CFrame* frame = e().getFrame();
	auto context = COffscreenContext::create(CPoint(500, 300));
	e().showPage(kPageTransformer, -1);
	ASSERT_EQ(tickAndPaintUntilDrawn(h, context), 0);
	OXC_Transformer* page = e().views().transformerPage;
	ASSERT_NE(page, nullptr);
	for (QVOpenTileSelector* picker : {page->sourceTypeSelector, page->targetTypeSelector})
	{
		ASSERT_NE(picker, nullptr);
		picker->setValue(1.f);
		page->valueChanged(picker);
		ASSERT_NE(page->openSelector, nullptr);
		EXPECT_EQ(tickAndPaintUntilDrawn(h, context), 0);
		for (int i = 0; i < 5; ++i)
		{
			h.tick();
			paintWindow(frame, context);
			EXPECT_EQ(leftToDrawIn(controlMapOf(frame)), 0) << "tick " << i;
			EXPECT_TRUE(frame->getInvalidRects().empty()) << "tick " << i;
		}
		// Closed again by its picker.
		picker->setValue(0.f);
		page->valueChanged(picker);
		EXPECT_EQ(page->openSelector, nullptr);
		EXPECT_EQ(tickAndPaintUntilDrawn(h, context), 0);
	}
}

// A routing wire is listed shown while it can be seen, with the x where it
// leaves its source.
TEST_F(ControlsEditor, TheControlMapListsTheRoutingWires)
{
	auto* wire = new BentLine(CRect(30, 20, 10, 60), 1.f); // leftward, from (30, 20)
	e().getFrame()->addView(wire);
	auto wireLine = [&] {
		std::istringstream lines(controlMapOf(e().getFrame()));
		for (std::string line; std::getline(lines, line);)
			if (line.find(" BentLine ") != std::string::npos)
				return line;
		return std::string();
	};
	EXPECT_EQ(wireLine(), "0 0 9 19 31 61 BentLine 1 30 ");
	wire->setCanSee(false);
	EXPECT_EQ(wireLine(), "0 0 9 19 31 61 BentLine 0 30 ");
	e().getFrame()->removeView(wire, true);
}

// The snapshot list's caption is its selected entry's name: none while the
// list has not read its folder.
TEST_F(ControlsEditor, TheControlMapCaptionOfTheSnapshotListIsItsSelectedName)
{
	auto* list = new PresetList(CRect(0, 0, 200, 100), nullptr, fourCC("prsm"), 1.f, nullptr, nullptr);
	e().getFrame()->addView(list);
	const std::string empty = mapLineOf(controlMapOf(e().getFrame()), list);
	EXPECT_EQ(empty.rfind("PresetList ", 0), 0u) << empty;
	EXPECT_EQ(empty.back(), ' ') << empty;
	OX_PresetHeader first{}, second{};
	std::snprintf(first.displayName, sizeof first.displayName, "%s", "Journey four");
	std::snprintf(second.displayName, sizeof second.displayName, "%s", "Live set");
	list->entries = {first, second};
	list->selectedIndex = 1;
	const std::string named = mapLineOf(controlMapOf(e().getFrame()), list);
	EXPECT_EQ(named.substr(named.size() - 9), " Live set") << named;
	e().getFrame()->removeView(list, true);
}

namespace {

TEST(SimImages, EachPluggedUnitsImageIsWrittenWhole)
{
	TempHome home;
	nbsim::unplugAll();
	nbsim::SimUnitConfig second;
	second.colour = 2;
	const auto a = nbsim::SimUnit::create();
	const auto b = nbsim::SimUnit::create(second);
	nbsim::plug(a);
	nbsim::plug(b);
	const std::string folder = std::getenv("HOME");
	EXPECT_TRUE(nbsim::writeUnitImages(folder));
	for (const auto& [k, unit] : {std::pair{0, a}, std::pair{1, b}})
	{
		std::ifstream in(folder + "/unit" + std::to_string(k) + ".bin", std::ios::binary);
		const std::vector<std::uint8_t> got{std::istreambuf_iterator<char>(in), {}};
		EXPECT_EQ(got, unit->image()) << k;
	}
	EXPECT_FALSE(fs::exists(folder + "/unit0.bin.part"));
	EXPECT_FALSE(nbsim::writeUnitImages(folder + "/missing"));
	EXPECT_FALSE(fs::exists(folder + "/missing"));
	nbsim::unplugAll();
}

} // namespace
