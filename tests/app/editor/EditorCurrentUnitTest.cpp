// The current unit is the unit the user chose, not a place in the unit list:
// three units of one model on the sequence rig's world clock, the second (or
// the last) chosen, and a unit pulled. The chosen unit stays current at its
// new place, with its jack, its calibration and its monitor page; every
// page's edit taken just after the pull (before the editor's next tick)
// reaches the unit that page showed, or no unit once that unit left; the
// options page then shows and acts for the unit now current. The buttons
// that ask those questions, and the pages' other push buttons, stay unlit
// after their press whatever follows it.
#include "tests/app/editor/PrivateHome.h"
#include "tests/app/editor/SequenceRig.h"

#include "app/editor/ControlTags.h"
#include "app/editor/jackpage/JackPage.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/OX_SysEx_TextEdit.h"
#include "app/pages/QVNotification.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_Routing_Filter.h"
#include "app/pages/RoutingPanel.h"
#include "app/pages/RoutingSwitches.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "app/views/KeystrokeKeys.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "app/views/SettingsPanel.h"
#include "core/link/JackCommands.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/link/UnitIndexSends.h"
#include "core/state/SharedState.h"
#include "platform/gui/CFrame.h"
#include "tests/app/editor/HeadlessEditor.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VSTGUI;
using seqfuzz::PageButton;
using seqfuzz::SequenceRig;

constexpr int kOXQ2 = 3;

class CurrentUnit : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		home = std::make_unique<editortest::ScopedHome>("nb-current-unit");
		rig = std::make_unique<SequenceRig>();
	}
	static void TearDownTestSuite()
	{
		rig.reset();
		home.reset();
	}
	void SetUp() override { rig->begin(); }
	void TearDown() override { rig->end(); }

	Editor& e() { return *rig->editor(); }
	nbsim::SimUnit& unit(int k) { return *rig->units()[static_cast<std::size_t>(k)].unit(); }
	// The unit number the current index names.
	int current() const { return rig->unitAt(oxuf.curDevice); }

	// `count` OXQ2s plugged, colours 1, 2, ..., settled; then the icon of
	// `chosen` clicked and settled.
	void plugAndChoose(int count, int chosen)
	{
		for (int k = 0; k < count; ++k)
		{
			nbsim::SimUnitConfig config;
			config.modelType = kOXQ2;
			config.colour = k + 1;
			ASSERT_TRUE(rig->plug(config, false));
			ASSERT_TRUE(rig->settle());
		}
		ASSERT_TRUE(rig->clickIcon(chosen));
		ASSERT_TRUE(rig->settle());
		ASSERT_EQ(current(), chosen);
	}
	// The notice's text, drawn yet or not.
	std::string notice()
	{
		auto* n = e().notice().view();
		if (!n)
			return std::string();
		return n->pendingText[0] ? std::string(n->pendingText) : n->getText().getString();
	}
	// Every unit forgets what it was told so far.
	void clearReceived()
	{
		for (const seqfuzz::RigUnit& u : rig->units())
			if (u.unit())
				u.unit()->clearReceived();
	}
	// The reports of this code the unit took since the last clear.
	long received(int k, int code, int b1 = -1)
	{
		const auto got = unit(k).received();
		return std::count_if(got.begin(), got.end(),
		                     [&](const nbsim::Report& r) { return r[0] == code && (b1 < 0 || r[1] == b1); });
	}
	// Told jack `jack` (command 2 or 76) since the last clear.
	bool toldJack(int k, int jack)
	{
		return received(k, UnitCommand::kJackChanged, jack) + received(k, UnitCommand::kSelectJack, jack) > 0;
	}
	// Command 5 (calibration) with 0.0: its end.
	long calibrationEnds(int k)
	{
		const auto got = unit(k).received();
		return std::count_if(got.begin(), got.end(), [](const nbsim::Report& r) {
			return r[0] == JackCommand::kCalibrate && r[4] == 0 && r[5] == 0 && r[6] == 0 && r[7] == 0;
		});
	}
	// A left click through the frame at the view's centre, which must be
	// the view the frame finds there.
	bool click(CView* view)
	{
		CFrame* frame = e().getFrame();
		if (!view || !frame || !view->isAttached())
			return false;
		CRect r = view->getViewSize();
		view->translateToGlobal(r);
		CPoint at = r.getCenter();
		const CView* hit = frame->getViewAt(at, true);
		while (hit && hit != view)
			hit = hit->getParentView();
		if (!hit)
			return false;
		frame->platformOnMouseMoved(at, CButtonState());
		frame->platformOnMouseDown(at, CButtonState(kLButton), static_cast<uint64_t>(rig->nowMs()));
		frame->platformOnMouseUp(at, CButtonState(kLButton));
		return true;
	}

	static inline std::unique_ptr<editortest::ScopedHome> home;
	static inline std::unique_ptr<SequenceRig> rig;
};

// The chosen unit, and which one is pulled; the unit then current, with the
// jack it then has.
struct PullCase
{
	const char* name;
	int chosen;
	int pulled;
	int currentAfter;
	bool keepsJack;
};

class PullAmongUnits : public CurrentUnit, public ::testing::WithParamInterface<PullCase>
{};

// The window, the chooser, the picture and the next edit follow the unit,
// and what the user did on it (a calibration, the monitor) goes on there.
TEST_P(PullAmongUnits, TheChosenUnitStaysCurrentWhileItIsListed)
{
	const PullCase& c = GetParam();
	plugAndChoose(3, c.chosen);
	ASSERT_TRUE(rig->clickJack(2));
	ASSERT_TRUE(rig->settle());
	ASSERT_EQ(oxuf.curJack, 2);
	const bool staysOn = c.currentAfter == c.chosen;
	if (staysOn)
	{
		ASSERT_TRUE(rig->clickCalibrate());
		ASSERT_TRUE(rig->settle());
		ASSERT_TRUE(e().jackPage().calibrating());
	}
	clearReceived();

	rig->pull(c.pulled);
	ASSERT_TRUE(rig->settle());

	EXPECT_EQ(current(), c.currentAfter);
	EXPECT_EQ(oxuf.curJack, c.keepsJack ? 2 : 0);
	EXPECT_EQ(e().views().deviceSelector->current, oxuf.curDevice.load()) << "the chooser's mark";
	EXPECT_EQ(curDevMem.load().colour(), unit(c.currentAfter).image()[2] >> 4) << "the window's unit";
	EXPECT_EQ(e().views().device->header.colour(), unit(c.currentAfter).image()[2] >> 4) << "the picture";
	EXPECT_EQ(e().jackPage().calibrating(), staysOn);
	if (staysOn)
	{
		EXPECT_EQ(calibrationEnds(c.chosen), 0) << "the pull ended the calibration on the unit kept";
	}

	// The next edit reaches the unit now current, and only it.
	if (staysOn)
	{
		ASSERT_TRUE(rig->clickCalibrate());
		ASSERT_TRUE(rig->settle());
		EXPECT_EQ(calibrationEnds(c.chosen), 1);
	}
	clearReceived();
	ASSERT_TRUE(rig->clickJack(1));
	ASSERT_TRUE(rig->settle());
	for (int k = 0; k < 3; ++k)
	{
		if (k != c.pulled)
		{
			EXPECT_EQ(toldJack(k, 1), k == c.currentAfter) << "unit " << k;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Rows, PullAmongUnits,
                         ::testing::Values(PullCase{"SecondChosenFirstPulled", 1, 0, 1, true},
                                           PullCase{"LastChosenFirstPulled", 2, 0, 2, true},
                                           PullCase{"LastChosenSecondPulled", 2, 1, 2, true},
                                           PullCase{"TheChosenUnitItselfPulled", 1, 1, 0, false}),
                         [](const ::testing::TestParamInfo<PullCase>& info) {
	                         return std::string(info.param.name);
                         });

// The monitor page stays on its unit, streaming, when an earlier unit leaves.
TEST_F(CurrentUnit, TheMonitorStaysOnItsUnitWhenAnEarlierOneLeaves)
{
	plugAndChoose(3, 1);
	ASSERT_TRUE(rig->clickPage(PageButton::Monitor));
	ASSERT_TRUE(rig->settle());
	ASSERT_NE(e().views().monitorPage, nullptr);
	clearReceived();
	rig->pull(0);
	ASSERT_TRUE(rig->settle());
	EXPECT_NE(e().views().monitorPage, nullptr);
	EXPECT_EQ(current(), 1);
	const auto got = unit(1).received();
	EXPECT_EQ(std::count_if(got.begin(), got.end(),
	                        [](const nbsim::Report& r) {
		                        return r[0] == UnitCommand::kMonitoring && r[4] == 0 && r[5] == 0 &&
		                               r[6] == 0 && r[7] == 0;
	                        }),
	          0)
	    << "its stream was ended";
	EXPECT_EQ(received(2, UnitCommand::kMonitoring), 0);
}

// A page's edit and the code it reaches its unit with.
struct PageEdit
{
	const char* name;
	PageButton page; // Editor: the jack page
	int code;
	// The page's edit, taken after the pull and before the editor's tick.
	std::function<bool(Editor&)> edit;
	// Once the page is shown and settled: what the edit needs open.
	std::function<bool(Editor&)> prepare = [](Editor&) { return true; };
};

// A key of the keyboard as it reports a press: its tag, switched on.
class KeyControl : public CControl
{
public:
	explicit KeyControl(int32_t tag) : CControl(CRect(0, 0, 10, 10), nullptr, tag) { setValue(1.f); }
	void draw(CDrawContext*) override {}
	CBaseObject* newCopy() const override { return nullptr; }
};

bool report(CControl* control, float value)
{
	if (!control || !control->getListener())
		return false;
	control->setValue(value);
	control->getListener()->valueChanged(control);
	return true;
}

const PageEdit kEdits[] = {
    {"TransformerRuleSwitchedOn", PageButton::Transformer, ReportCode::kRulesToUnit,
     [](Editor& e) {
	     return e.views().transformerPage && report(e.views().transformerPage->powerButton, 1.f);
     }},
    {"RoutingUsbSwitch", PageButton::Routing, UnitCommand::kSourceRouting,
     [](Editor& e) {
	     RoutingPanel* p = e.views().routingPage ? e.views().routingPage->panel : nullptr;
	     return p && report(p->usbSwitch[0], p->usbSwitch[0]->getValue() > 0.5f ? 0.f : 1.f);
     }},
    {"RoutingLoopSwitch", PageButton::Routing, UnitCommand::kLoopUsb,
     [](Editor& e) {
	     RoutingPanel* p = e.views().routingPage ? e.views().routingPage->panel : nullptr;
	     return p && report(p->loopSwitch, p->loopSwitch->getValue() > 0.5f ? 0.f : 1.f);
     }},
    {"RoutingFilterBox", PageButton::Routing, UnitCommand::kFilter,
     [](Editor& e) {
	     RoutingPanel* p = e.views().routingPage->panel;
	     return p->filterPanel && report(p->filterPanel->box[0], 1.f);
     },
     [](Editor& e) {
	     RoutingPanel* p = e.views().routingPage ? e.views().routingPage->panel : nullptr;
	     if (!p)
		     return false;
	     p->showFilterPanel(0);
	     return p->filterPanel != nullptr;
     }},
    {"OptionsLedStyle", PageButton::Options, UnitCommand::kLedStyle,
     [](Editor& e) {
	     OX_Options* p = e.views().optionsPage;
	     if (!p || !p->ledStyleSwitch->enabled)
		     return false;
	     p->ledStyleSwitch->setSelected(1 - p->ledStyleSwitch->getSelected());
	     p->valueChanged(p->ledStyleSwitch);
	     return true;
     }},
    {"KeystrokeKey", PageButton::Editor, 0,
     [](Editor& e) {
	     auto* keyboard = dynamic_cast<KeyboardView*>(e.views().keyboardView);
	     if (!keyboard)
		     return false;
	     // The key "A" switched on, as its button reports it.
	     const auto key = makeOwned<KeyControl>(keystroke::tagOf("A"));
	     keyboard->valueChanged(key);
	     return true;
     },
     [](Editor& e) {
	     // The keystroke icon of output 1 clicked: the keyboard opens on it.
	     auto* icon = editor_test::pageControl<CControl>(e, ControlTag::kKeystrokeIcon, 1);
	     if (!icon)
		     return false;
	     icon->setValue(1.f);
	     icon->valueChanged();
	     return e.views().keyboardView != nullptr;
     }},
    {"SettingsPanelLed", PageButton::Editor, UnitCommand::kLed,
     [](Editor& e) { return e.views().settingsPanel && report(e.views().settingsPanel->ledButton, 1.f); },
     [](Editor& e) {
	     // The firmware caption brings the settings panel out.
	     return report(editor_test::pageControl<CControl>(e, ControlTag::kVersion), 1.f) &&
	            e.views().settingsPanel && e.views().settingsPanel->ledButton;
     }},
    {"SysExSlotSaved", PageButton::Editor, ReportCode::kSysExSlot,
     [](Editor& e) {
	     // A message typed and "save" pressed.
	     auto* sysEx = dynamic_cast<OX_SysEx_Editor*>(e.views().sysExEditor);
	     if (!sysEx || !sysEx->textField)
		     return false;
	     sysEx->textField->setText("43 12 00");
	     sysEx->valueChanged(sysEx->saveButton);
	     return true;
     },
     [](Editor& e) {
	     auto* button = editor_test::pageControl<OX_SysEx_View>(e, ControlTag::kSysEx[0], 0);
	     if (!button)
		     return false;
	     button->setValue(1.f);
	     button->valueChanged();
	     return e.views().sysExEditor != nullptr;
     }},
};

struct EditCase
{
	const PageEdit* edit;
	bool shownUnitPulled;
};

class EditAcrossAPull : public CurrentUnit, public ::testing::WithParamInterface<EditCase>
{};

// The second unit's page, an edit committed just after a pull: with the
// first unit pulled it reaches the second unit at its new place; with the
// second unit pulled it reaches no unit. The third unit, which takes the
// second's place in either list, never gets it.
TEST_P(EditAcrossAPull, ReachesOnlyTheUnitItsPageShowed)
{
	const PageEdit& edit = *GetParam().edit;
	const bool shownPulled = GetParam().shownUnitPulled;
	plugAndChoose(3, 1);
	if (edit.page != PageButton::Editor)
	{
		ASSERT_TRUE(rig->clickPage(edit.page));
		ASSERT_TRUE(rig->settle());
	}
	ASSERT_TRUE(edit.prepare(e()));
	ASSERT_TRUE(rig->settle());
	// The keystroke command depends on the layout and the keystroke index.
	const int code = edit.code != 0 ? edit.code : -1;
	clearReceived();

	rig->pull(shownPulled ? 1 : 0);
	rig->linkTurnsOnly();
	ASSERT_TRUE(edit.edit(e()));
	ASSERT_TRUE(rig->settle());

	const auto got = [&](int k) {
		if (code >= 0)
			return received(k, code);
		// Key-map commands 35 to 38.
		long n = 0;
		for (int c = 35; c <= 38; ++c)
			n += received(k, c);
		return n;
	};
	EXPECT_EQ(got(2), 0) << "the unit that took its place";
	if (shownPulled)
	{
		EXPECT_EQ(got(0), 0) << "the unit now current";
	}
	else
	{
		EXPECT_GE(got(1), 1) << "the unit its page showed";
	}
}

std::vector<EditCase> editCases()
{
	std::vector<EditCase> cases;
	for (const PageEdit& edit : kEdits)
		for (bool shown : {false, true})
			cases.push_back({&edit, shown});
	return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, EditAcrossAPull, ::testing::ValuesIn(editCases()),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
	                         return std::string(info.param.edit->name) +
	                                (info.param.shownUnitPulled ? "_ShownUnitPulled" : "_EarlierUnitPulled");
                         });

// The keyboard open on the second unit's jack 0 (a footswitch), key A mapped; the first
// unit pulled and, between the link's new list (which greets every unit) and
// the editor's next tick, key C pressed: the unit holds C, and once its
// answers are in, the keystroke icon and the keyboard opened again show C,
// not the A of the page the unit built for its greeting before it took the
// key.
TEST_F(CurrentUnit, AKeyMappedJustAfterAPullIsShownOnceTheAnswersAreIn)
{
	const PageEdit& keystroke = *std::find_if(std::begin(kEdits), std::end(kEdits), [](const PageEdit& edit) {
		return std::string(edit.name) == "KeystrokeKey";
	});
	// The key of a usage pressed on the open keyboard.
	const auto press = [&](int usage) {
		auto* keyboard = dynamic_cast<KeyboardView*>(e().views().keyboardView);
		char name[4];
		if (!keyboard || !keystroke::keyName(usage, name))
			return false;
		keyboard->valueChanged(makeOwned<KeyControl>(keystroke::tagOf(name)));
		return true;
	};
	// The keystroke icon the keyboard opened on.
	const auto shown = [&] {
		for (int k = 0; k < 6; ++k)
			if (auto* icon = editor_test::listedControl<KeyboardIcon>(e(), "keyboardIcon", k);
			    icon && icon->getSubIndex() == 1)
				return static_cast<int>(icon->keyMap.usage());
		return -1;
	};
	const int usageA = 4, usageC = 6;
	plugAndChoose(3, 1);
	// A footswitch on jack 0, whose pages carry the key maps (the unit
	// answers its kind with the jack's page).
	sendToDSPC(JackCommand::kPedalKind, static_cast<int>(kPedalFootswitch) / 127.f, oxuf.curDevice, 0, false,
	           0);
	ASSERT_TRUE(rig->settle());
	ASSERT_TRUE(keystroke.prepare(e()));
	ASSERT_TRUE(rig->settle());
	ASSERT_TRUE(press(usageA));
	ASSERT_TRUE(rig->settle());
	ASSERT_EQ(shown(), usageA);

	rig->pull(0);
	rig->linkTurnsOnly();
	ASSERT_TRUE(press(usageC));
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(current(), 1);
	// The key map the unit was sent last: C.
	const auto got = unit(1).received();
	const auto last = std::find_if(got.rbegin(), got.rend(), [](const nbsim::Report& r) {
		return r[0] >= JackCommand::kFirstKeyMap && r[0] <= JackCommand::kLastKeyMap;
	});
	ASSERT_NE(last, got.rend());
	EXPECT_EQ((*last)[6], usageC);
	EXPECT_EQ(shown(), usageC) << "the icon shows a key the unit no longer holds";
	if (!e().views().keyboardView)
	{
		ASSERT_TRUE(keystroke.prepare(e()));
	}
	auto* keyboard = dynamic_cast<KeyboardView*>(e().views().keyboardView);
	ASSERT_NE(keyboard, nullptr);
	EXPECT_EQ(keyboard->keyMap.usage(), usageC) << "the keyboard shows a key the unit no longer holds";
}

// The options page open on a unit, that unit or an earlier one pulled: the
// LED style switch shows the unit now current, takes clicks and sends for
// it, as after a switch by icon.
TEST_F(CurrentUnit, TheLedStyleSwitchActsForTheUnitNowCurrentAfterAPull)
{
	for (const int pulled : {0, 1})
	{
		SCOPED_TRACE(pulled);
		rig->end();
		rig->begin();
		plugAndChoose(2, 1);
		// The chosen unit's LEDs normally on, the other's off.
		ASSERT_TRUE(rig->clickPage(PageButton::Options));
		ASSERT_TRUE(rig->settle());
		OX_Options* page = e().views().optionsPage;
		ASSERT_NE(page, nullptr);
		ASSERT_TRUE(page->ledStyleSwitch->enabled);
		page->ledStyleSwitch->setSelected(1);
		page->valueChanged(page->ledStyleSwitch);
		ASSERT_TRUE(rig->settle());
		ASSERT_EQ(received(1, UnitCommand::kLedStyle), 1);

		rig->pull(pulled);
		ASSERT_TRUE(rig->settle());
		const int now = pulled == 0 ? 1 : 0;
		ASSERT_EQ(current(), now);
		page = e().views().optionsPage;
		ASSERT_NE(page, nullptr);
		EXPECT_TRUE(page->ledStyleSwitch->enabled) << "the switch took the new unit's firmware";
		EXPECT_EQ(page->ledStyleSwitch->getSelected(), (unit(now).image()[3] >> 2) & 1) << "its value";
		clearReceived();
		ASSERT_TRUE(click(page->ledStyleSwitch));
		ASSERT_TRUE(rig->settle());
		EXPECT_EQ(received(now, UnitCommand::kLedStyle), 1) << "the unit now current";
	}
}

// A footswitch pressed at another unit while the quiet period of a click on
// an icon goes is held for the period's end. What follows the press: a unit
// pulled or plugged keeps it, as the pressed unit stays; the user's own
// choice of a unit or a jack drops it.
enum class AfterPress
{
	UnitPulled, // unit 0
	UnitPlugged,
	IconClicked, // the third icon
	JackClicked, // jack 1 of the unit shown
};

struct HeldCase
{
	const char* name;
	int chosen;  // its icon clicked
	int pressed; // its footswitch pressed `pressMs` after the click
	int pressMs;
	AfterPress then;
	int thenMs; // after the press
	int shownAfter;
};

class HeldPress : public CurrentUnit, public ::testing::WithParamInterface<HeldCase>
{};

TEST_P(HeldPress, IsServedAtItsUnitUnlessTheUserChoseMeanwhile)
{
	const HeldCase& c = GetParam();
	plugAndChoose(3, (c.chosen + 2) % 3);
	rig->advance(1000);
	ASSERT_TRUE(rig->clickIcon(c.chosen));
	rig->advance(c.pressMs);
	rig->movePedal(c.pressed, 0, 1.f, true);
	rig->advance(c.thenMs);
	switch (c.then)
	{
	case AfterPress::UnitPulled:
		rig->pull(0);
		break;
	case AfterPress::UnitPlugged:
	{
		nbsim::SimUnitConfig config;
		config.modelType = kOXQ2;
		config.colour = 4;
		ASSERT_TRUE(rig->plug(config, false));
		break;
	}
	case AfterPress::IconClicked:
		ASSERT_TRUE(rig->clickIcon(2));
		break;
	case AfterPress::JackClicked:
		ASSERT_TRUE(rig->clickJack(1));
		break;
	}
	ASSERT_TRUE(rig->settle());
	// Well past the quiet period the last choice began.
	rig->advance(1000);
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(current(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HeldPress,
    ::testing::Values(HeldCase{"AnotherUnitPulledAtThePress", 1, 2, 170, AfterPress::UnitPulled, 0, 2},
                      HeldCase{"AnotherUnitPulled100msAfter", 1, 2, 170, AfterPress::UnitPulled, 100, 2},
                      HeldCase{"AnotherUnitPulled300msAfter", 1, 2, 170, AfterPress::UnitPulled, 300, 2},
                      HeldCase{"AUnitPlugged100msAfter", 1, 2, 170, AfterPress::UnitPlugged, 100, 2},
                      HeldCase{"AnIconClicked370msAfter", 0, 1, 100, AfterPress::IconClicked, 370, 2},
                      HeldCase{"AJackClicked370msAfter", 0, 1, 100, AfterPress::JackClicked, 370, 0}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// A reset question (the input's on the jack page, the factory reset on the
// options page) asked on the second of three units, jack 2; something happens
// while it is open; then OK. The window stays on the unit and jack asked
// about while the question is open; its command reaches them, wherever the
// list has put that unit, or nobody once it left, and the window says so: at
// once when the question closes with its unit's pull, and also when OK was
// given before the link saw the pull, once the link dropped the command.
enum class WhileOpen
{
	PedalOnAnotherJackMoved,           // the asked unit's jack 0: the jack follower waits
	AnotherUnitMoved,                  // the first unit's pedal: Auto Select waits
	AskedUnitPulled,                   // the question closes, refused
	AskedUnitPulledOkBeforeTheTick,    // OK between the link's new list and the tick
	AskedUnitPulledOkBeforeTheLinkSaw, // OK queued by key, then dropped by the link
	EarlierUnitPulled,
};

struct QuestionCase
{
	const char* name;
	bool factoryReset; // else the input reset
	WhileOpen meanwhile;
};

class QuestionAcross : public CurrentUnit, public ::testing::WithParamInterface<QuestionCase>
{
protected:
	// The pedal-type picker's "reset" tile chosen, or the options page's
	// "Factory Reset" clicked: the question opens.
	bool ask(bool factoryReset)
	{
		if (factoryReset)
		{
			OX_Options* page = e().views().optionsPage;
			if (!page || !page->factoryResetButton)
				return false;
			e().valueChanged(page->factoryResetButton);
			return e().overlays().box() != nullptr;
		}
		return editor_test::choosePedalType(e(), 11) && e().overlays().box() != nullptr;
	}
	// A pedal swept on unit k's jack, as a foot moves it.
	void sweep(int k, int jack)
	{
		for (const float v : {0.1f, 0.4f, 0.7f, 1.f})
		{
			rig->movePedal(k, jack, v);
			rig->advance(20);
		}
	}
};

TEST_P(QuestionAcross, OkActsOnTheUnitAndJackItWasAskedFor)
{
	const QuestionCase& c = GetParam();
	const int code = c.factoryReset ? UnitCommand::kFactoryReset : JackCommand::kResetInput;
	plugAndChoose(3, 1);
	ASSERT_TRUE(rig->clickJack(2));
	ASSERT_TRUE(rig->settle());
	if (c.factoryReset)
	{
		ASSERT_TRUE(rig->clickPage(PageButton::Options));
		ASSERT_TRUE(rig->settle());
	}
	ASSERT_TRUE(ask(c.factoryReset));
	ASSERT_TRUE(rig->settle());
	clearReceived();

	int asked = 1; // the asked unit's number after the event; -1 gone
	switch (c.meanwhile)
	{
	case WhileOpen::PedalOnAnotherJackMoved:
		sweep(1, 0);
		ASSERT_TRUE(rig->settle());
		break;
	case WhileOpen::AnotherUnitMoved:
		sweep(0, 1);
		ASSERT_TRUE(rig->settle());
		break;
	case WhileOpen::AskedUnitPulled:
		rig->pull(1);
		ASSERT_TRUE(rig->settle());
		EXPECT_EQ(e().overlays().box(), nullptr) << "the question closed with its unit";
		EXPECT_EQ(notice(), c.factoryReset ? Editor::kFactoryResetNotSentText : JackPage::kInputNotResetText);
		for (int k : {0, 2})
			EXPECT_EQ(received(k, code), 0) << "unit " << k;
		return;
	case WhileOpen::AskedUnitPulledOkBeforeTheTick:
		rig->pull(1);
		rig->linkTurnsOnly();
		asked = -1;
		break;
	case WhileOpen::AskedUnitPulledOkBeforeTheLinkSaw:
		rig->pull(1);
		asked = -1;
		break;
	case WhileOpen::EarlierUnitPulled:
		rig->pull(0);
		ASSERT_TRUE(rig->settle());
		break;
	}
	if (asked >= 0)
	{
		EXPECT_EQ(current(), asked) << "the window stays on the unit asked about";
		EXPECT_EQ(oxuf.curJack, 2) << "and on its jack";
	}
	ASSERT_NE(e().overlays().box(), nullptr) << "the question is still open";
	clearReceived();
	ASSERT_TRUE(rig->answerQuestion(true));
	EXPECT_EQ(e().overlays().box(), nullptr) << "answered";
	ASSERT_TRUE(rig->settle());

	for (int k = 0; k < 3; ++k)
	{
		if (rig->units()[static_cast<std::size_t>(k)].plugged())
		{
			EXPECT_EQ(received(k, code), k == asked ? 1 : 0) << "unit " << k;
		}
	}
	if (asked >= 0)
	{
		EXPECT_EQ(received(asked, code, 2), 1) << "on the jack it was asked for";
	}
	else
	{
		EXPECT_EQ(notice(), c.factoryReset ? Editor::kFactoryResetNotSentText : JackPage::kInputNotResetText);
	}
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuestionAcross,
    ::testing::Values(
        QuestionCase{"InputReset_PedalOnAnotherJackMoved", false, WhileOpen::PedalOnAnotherJackMoved},
        QuestionCase{"InputReset_AnotherUnitMoved", false, WhileOpen::AnotherUnitMoved},
        QuestionCase{"InputReset_AskedUnitPulled", false, WhileOpen::AskedUnitPulled},
        QuestionCase{"InputReset_AskedUnitPulledOkBeforeTheTick", false,
                     WhileOpen::AskedUnitPulledOkBeforeTheTick},
        QuestionCase{"InputReset_AskedUnitPulledOkBeforeTheLinkSaw", false,
                     WhileOpen::AskedUnitPulledOkBeforeTheLinkSaw},
        QuestionCase{"InputReset_EarlierUnitPulled", false, WhileOpen::EarlierUnitPulled},
        QuestionCase{"FactoryReset_AskedUnitPulled", true, WhileOpen::AskedUnitPulled},
        QuestionCase{"FactoryReset_AskedUnitPulledOkBeforeTheTick", true,
                     WhileOpen::AskedUnitPulledOkBeforeTheTick},
        QuestionCase{"FactoryReset_AskedUnitPulledOkBeforeTheLinkSaw", true,
                     WhileOpen::AskedUnitPulledOkBeforeTheLinkSaw},
        QuestionCase{"FactoryReset_EarlierUnitPulled", true, WhileOpen::EarlierUnitPulled},
        QuestionCase{"FactoryReset_PedalOnAnotherJackMoved", true, WhileOpen::PedalOnAnotherJackMoved},
        QuestionCase{"FactoryReset_AnotherUnitMoved", true, WhileOpen::AnotherUnitMoved}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

// The factory reset asked on a page that then closes under it (the firmware
// page at any unit's greeting, the options page and the window's unit with
// its only unit's pull), then the user clicks where OK or Cancel was. The
// question closes with its page or unit at the tick, nothing is sent to any
// unit, and the window says why; the click reaches no page that went.
enum class PageCloser
{
	UnitPlugged,
	OtherUnitPulled,
	AskedUnitPulled,
	OnlyUnitPulledAndReplugged,
};

struct PageClosedCase
{
	const char* name;
	bool firmwarePage; // else the options page
	PageCloser closer;
	bool ok;
	const char* said;
};

class QuestionWhosePageCloses : public CurrentUnit, public ::testing::WithParamInterface<PageClosedCase>
{};

TEST_P(QuestionWhosePageCloses, ClosesRefusedAndSaidAndSendsNothing)
{
	const PageClosedCase& c = GetParam();
	const bool onlyUnit = c.closer == PageCloser::OnlyUnitPulledAndReplugged;
	const int asked = onlyUnit ? 0 : 1;
	if (onlyUnit)
	{
		nbsim::SimUnitConfig config;
		config.modelType = kOXQ2;
		ASSERT_TRUE(rig->plug(config, false));
		ASSERT_TRUE(rig->settle());
	}
	else
		plugAndChoose(3, asked);
	if (c.closer == PageCloser::UnitPlugged)
	{
		rig->pull(2);
		ASSERT_TRUE(rig->settle());
	}
	ASSERT_TRUE(rig->clickPage(c.firmwarePage ? PageButton::Firmware : PageButton::Options));
	ASSERT_TRUE(rig->settle());
	CControl* wipe = nullptr;
	if (c.firmwarePage && e().views().firmwarePage)
		wipe = e().views().firmwarePage->factoryResetButton;
	else if (!c.firmwarePage && e().views().optionsPage)
		wipe = e().views().optionsPage->factoryResetButton;
	ASSERT_NE(wipe, nullptr);
	e().valueChanged(wipe);
	ASSERT_NE(e().overlays().box(), nullptr);
	ASSERT_TRUE(rig->settle());
	clearReceived();

	switch (c.closer)
	{
	case PageCloser::UnitPlugged:
		rig->replug(2);
		break;
	case PageCloser::OtherUnitPulled:
		rig->pull(0);
		break;
	case PageCloser::AskedUnitPulled:
	case PageCloser::OnlyUnitPulledAndReplugged:
		rig->pull(asked);
		break;
	}
	ASSERT_TRUE(rig->settle());
	if (onlyUnit)
	{
		rig->replug(0);
		ASSERT_TRUE(rig->settle());
	}
	// A question left open: answered as the user would, its page gone.
	if (e().overlays().box())
	{
		ASSERT_TRUE(rig->answerQuestion(c.ok));
	}
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(e().overlays().box(), nullptr) << "the question closed with its page or unit";
	EXPECT_EQ(editor_test::countOf(e().getFrame(), typeid(QVConfirmation)), 0);
	EXPECT_EQ(notice(), c.said);
	for (std::size_t k = 0; k < rig->units().size(); ++k)
		EXPECT_EQ(received(static_cast<int>(k), UnitCommand::kFactoryReset), 0) << "unit " << k;
}

PageClosedCase pageClosed(const char* name, bool firmwarePage, PageCloser closer, bool ok)
{
	const bool unitLeft =
	    closer == PageCloser::AskedUnitPulled || closer == PageCloser::OnlyUnitPulledAndReplugged;
	// What happened, as the user may not have seen it: another unit came or
	// went and the page closed.
	return {name, firmwarePage, closer, ok,
	        unitLeft ? "Factory reset not sent: the unit has been disconnected"
	                 : "Factory reset not sent: the unit list changed"};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuestionWhosePageCloses,
    ::testing::Values(pageClosed("Firmware_UnitPlugged_OK", true, PageCloser::UnitPlugged, true),
                      pageClosed("Firmware_UnitPlugged_Cancel", true, PageCloser::UnitPlugged, false),
                      pageClosed("Firmware_OtherUnitPulled_OK", true, PageCloser::OtherUnitPulled, true),
                      pageClosed("Firmware_AskedUnitPulled_Cancel", true, PageCloser::AskedUnitPulled, false),
                      pageClosed("Options_OnlyUnitPulledAndReplugged_OK", false,
                                 PageCloser::OnlyUnitPulledAndReplugged, true),
                      pageClosed("Options_OnlyUnitPulledAndReplugged_Cancel", false,
                                 PageCloser::OnlyUnitPulledAndReplugged, false)),
    [](const ::testing::TestParamInfo<PageClosedCase>& info) { return std::string(info.param.name); });

// A firmware run on a board (an OXQ2 at 2.9.5.16, index 0) beside an OXQ2
// (index 1), its page closed by the user while the board's unit has left for
// its boot loader. The link holds its list for the run, which still names
// the board's unit. Nothing is asked for that unit: the pedal-type picker,
// whose reset tile asks, opens no grid for it, the options page's Factory
// Reset opens no question and the window says why, and no unit gets the
// reset, during the run or after it.
class QuestionDuringARun : public CurrentUnit
{
protected:
	// The board chosen, UPDATE clicked; settled once its unit has left, and
	// the run's page closed by its X.
	void startTheRunAndCloseItsPage()
	{
		nbsim::SimUnitConfig config;
		config.modelType = kOXQ2;
		config.colour = 1;
		config.version = {2, 9, 5, 16};
		ASSERT_TRUE(rig->plug(config, true));
		ASSERT_TRUE(rig->settle());
		config.colour = 2;
		ASSERT_TRUE(rig->plug(config, false));
		ASSERT_TRUE(rig->settle());
		ASSERT_TRUE(rig->clickIcon(0));
		ASSERT_TRUE(rig->settle());
		boardKey = currentUnitKey();
		boardUnit = rig->units()[0].unit();
		ASSERT_TRUE(rig->clickPage(PageButton::Firmware));
		ASSERT_TRUE(rig->settle());
		ASSERT_TRUE(rig->clickUpdate());
		ASSERT_TRUE(rig->firmwareRunActive());
		ASSERT_TRUE(rig->settle());
		ASSERT_TRUE(rig->clickPage(PageButton::FirmwareClose));
		ASSERT_TRUE(rig->settle());
		ASSERT_EQ(e().views().firmwarePage, nullptr);
		ASSERT_TRUE(boardAway());
		clearReceived();
		boardUnit->clearReceived();
	}
	// The board's unit has left the bus, and the list the window goes by,
	// held for the run, still names it.
	bool boardAway() const
	{
		return rig->firmwareRunActive() && !rig->units()[0].plugged() && unitIndexOf(boardKey) == 0;
	}
	// The run ends well: the board's unit is back with its new firmware.
	bool runEnded()
	{
		for (int i = 0; i < 40 && rig->firmwareRunActive(); ++i)
			rig->advance(500);
		return rig->settle() && !rig->firmwareRunActive() && rig->boardReboots() == 1;
	}
	// The reports of this code every unit took since the clear, the board's
	// unit before the run and after it.
	long resetsReceived(int code)
	{
		const auto count = [code](const std::vector<nbsim::Report>& got) {
			return std::count_if(got.begin(), got.end(),
			                     [code](const nbsim::Report& r) { return r[0] == code; });
		};
		long total = count(boardUnit->received()) + received(1, code);
		if (const auto back = rig->units()[0].unit())
			total += count(back->received());
		return total;
	}

	UnitKey boardKey;
	std::shared_ptr<nbsim::SimUnit> boardUnit;
};

struct AskedDuringARun
{
	const char* name;
	bool factoryReset; // else the input reset
};

void PrintTo(const AskedDuringARun& c, std::ostream* out) { *out << c.name; }

class AskedForTheRunsUnit : public QuestionDuringARun, public ::testing::WithParamInterface<AskedDuringARun>
{};

TEST_P(AskedForTheRunsUnit, OpensNothing)
{
	const AskedDuringARun& c = GetParam();
	ASSERT_NO_FATAL_FAILURE(startTheRunAndCloseItsPage());
	if (c.factoryReset)
	{
		ASSERT_TRUE(rig->clickPage(PageButton::Options));
		ASSERT_TRUE(rig->settle());
		ASSERT_TRUE(rig->askFactoryReset());
		EXPECT_EQ(notice(), Editor::kFactoryResetNotSentText);
	}
	else
	{
		// The pedal-type picker whose reset tile asks opens no grid for a
		// unit off the bus.
		EXPECT_FALSE(rig->askInputReset());
		EXPECT_EQ(e().views().pedalTypePopup, nullptr);
	}
	EXPECT_EQ(e().overlays().box(), nullptr) << "no question opens";
	ASSERT_TRUE(rig->settle());
	EXPECT_TRUE(boardAway()) << "asked while the unit was in its boot loader";
	ASSERT_TRUE(runEnded());
	EXPECT_EQ(resetsReceived(c.factoryReset ? UnitCommand::kFactoryReset : JackCommand::kResetInput), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, AskedForTheRunsUnit,
                         ::testing::Values(AskedDuringARun{"InputReset", false},
                                           AskedDuringARun{"FactoryReset", true}),
                         [](const ::testing::TestParamInfo<AskedDuringARun>& info) {
	                         return std::string(info.param.name);
                         });

// During the run the user chooses the other unit: its answers wait for the
// run's end, so the window still shows the board's picture and page, and
// what is asked there reaches neither unit; that unit pulled while the list
// is held for the run, nothing is sent to it. (A question open as the run
// takes its own unit away closes: EditorFirmwareRunTest.cpp.)
TEST_F(QuestionDuringARun, TheOtherUnitChosenIsAskedNothingUntilItsPictureIsDrawn)
{
	ASSERT_NO_FATAL_FAILURE(startTheRunAndCloseItsPage());
	const UnitKey asked = unitKeyAt(1);
	ASSERT_TRUE(rig->clickIcon(1));
	ASSERT_TRUE(rig->settle());
	ASSERT_EQ(currentUnitKey(), asked);
	EXPECT_FALSE(e().showsCurrentUnit());
	rig->askInputReset();
	EXPECT_EQ(e().overlays().box(), nullptr);
	rig->pull(1);
	ASSERT_TRUE(rig->settle());
	ASSERT_EQ(unitIndexOf(asked), 1) << "the list is held for the run";
	ASSERT_TRUE(runEnded());
	EXPECT_EQ(resetsReceived(JackCommand::kResetInput), 0);
}

// The firmware page's X, UPDATE and FACTORY RESET and the options page's
// Copy log, Presets Folder and Factory Reset clicked through the window:
// each reports its press and stays unlit, also once its question was
// answered either way, the run it started goes on, its page closed or the
// file manager was started (a stub that does nothing).
enum class Pushed
{
	FirmwareClose,
	Update,
	FirmwareReset,
	CopyLog,
	PresetsFolder,
	OptionsReset,
};

struct PushCase
{
	const char* name;
	Pushed button;
	int answer; // the question's: 1 OK, 0 Cancel, -1 none
};

class PushButton : public CurrentUnit, public ::testing::WithParamInterface<PushCase>
{
protected:
	// The button as the window shows it now; null once its page went.
	CControl* button(Pushed b)
	{
		const FirmwareUpdater* firmware = e().views().firmwarePage;
		const OX_Options* options = e().views().optionsPage;
		switch (b)
		{
		case Pushed::FirmwareClose:
			return firmware ? firmware->closeButton : nullptr;
		case Pushed::Update:
			return firmware ? firmware->updateButton : nullptr;
		case Pushed::FirmwareReset:
			return firmware ? firmware->factoryResetButton : nullptr;
		case Pushed::CopyLog:
			return options ? options->copyLogButton : nullptr;
		case Pushed::PresetsFolder:
			return options ? options->presetsFolderButton : nullptr;
		case Pushed::OptionsReset:
			return options ? options->factoryResetButton : nullptr;
		}
		return nullptr;
	}
	bool onFirmwarePage(Pushed b) const
	{
		return b == Pushed::FirmwareClose || b == Pushed::Update || b == Pushed::FirmwareReset;
	}
	// The file manager the folder buttons start: a stub first on PATH.
	void SetUp() override
	{
		CurrentUnit::SetUp();
		const std::filesystem::path bin = std::filesystem::path(home->dir()) / "bin";
		std::filesystem::create_directories(bin);
		for (const char* name : {"nautilus", "xdg-open"})
		{
			std::ofstream(bin / name) << "#!/bin/sh\nexit 0\n";
			std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
		}
		oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
		setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
	}
	void TearDown() override
	{
		setenv("PATH", oldPath.c_str(), 1);
		CurrentUnit::TearDown();
	}
	std::string oldPath;
};

TEST_P(PushButton, StaysUnlitAfterItsPressAndWhatFollows)
{
	const PushCase& c = GetParam();
	// An update to offer: UPDATE is shown.
	nbsim::SimUnitConfig config;
	config.modelType = kOXQ2;
	config.version = {2, 9, 5, 16};
	ASSERT_TRUE(rig->plug(config, false));
	ASSERT_TRUE(rig->settle());
	ASSERT_TRUE(rig->clickPage(onFirmwarePage(c.button) ? PageButton::Firmware : PageButton::Options));
	ASSERT_TRUE(rig->settle());
	CControl* pressed = button(c.button);
	ASSERT_NE(pressed, nullptr);
	ASSERT_LT(pressed->getValue(), 0.5f);

	switch (c.button)
	{
	case Pushed::FirmwareClose:
		ASSERT_TRUE(rig->clickPage(PageButton::FirmwareClose));
		break;
	case Pushed::Update:
		ASSERT_TRUE(rig->clickUpdate());
		break;
	case Pushed::FirmwareReset:
		ASSERT_TRUE(rig->askFirmwareFactoryReset());
		break;
	case Pushed::OptionsReset:
		ASSERT_TRUE(rig->askFactoryReset());
		break;
	case Pushed::CopyLog:
	case Pushed::PresetsFolder:
		ASSERT_TRUE(click(pressed));
		break;
	}
	EXPECT_LT(pressed->getValue(), 0.5f) << "lit by its press";
	ASSERT_EQ(rig->questionShown(), c.answer >= 0);
	if (c.answer >= 0)
	{
		ASSERT_TRUE(rig->answerQuestion(c.answer == 1));
	}
	ASSERT_TRUE(rig->settle());
	if (CControl* shown = button(c.button))
	{
		EXPECT_LT(shown->getValue(), 0.5f) << "lit once the window settled";
	}
}

INSTANTIATE_TEST_SUITE_P(Buttons, PushButton,
                         ::testing::Values(PushCase{"FirmwareClose", Pushed::FirmwareClose, -1},
                                           PushCase{"Update", Pushed::Update, -1},
                                           PushCase{"FirmwareReset_Cancel", Pushed::FirmwareReset, 0},
                                           PushCase{"FirmwareReset_OK", Pushed::FirmwareReset, 1},
                                           PushCase{"CopyLog", Pushed::CopyLog, -1},
                                           PushCase{"PresetsFolder", Pushed::PresetsFolder, -1},
                                           PushCase{"OptionsReset_Cancel", Pushed::OptionsReset, 0},
                                           PushCase{"OptionsReset_OK", Pushed::OptionsReset, 1}),
                         [](const ::testing::TestParamInfo<PushCase>& info) {
	                         return std::string(info.param.name);
                         });

// What the user opens over the window for the unit shown, and the command
// its pick sends there (-1: the key-map commands 35 to 38; the transformer
// sends its rules once its record changed).
struct PopUpCase
{
	const char* name;
	seqfuzz::Overlay overlay;
	int n; // the rig's choice of output, selector or key
	int code;
	// It stays open while the list changes: every list greets the units,
	// and the current unit's answer closes its pages and what they opened
	// (not the menus of the jack page's outputs).
	bool outlivesAGreeting;
	// The shown jack holds a footswitch, whose outputs have a behaviour.
	bool footswitch = false;
};

const PopUpCase kPopUps[] = {
    {"ModeMenu", seqfuzz::Overlay::ModeMenu, 0, JackCommand::kFunction, true},
    {"BehaviourMenu", seqfuzz::Overlay::ModeMenu, 1, JackCommand::kBehaviour, true, true},
    {"PedalTypePicker", seqfuzz::Overlay::PedalTypePicker, 0, JackCommand::kPedalKind, false},
    {"TransformerPopup", seqfuzz::Overlay::TransformerPopup, 0, ReportCode::kRulesToUnit, false},
    {"Keyboard", seqfuzz::Overlay::Keyboard, 0, -1, false},
};

class PopUpAcrossAPull : public CurrentUnit, public ::testing::WithParamInterface<PopUpCase>
{
protected:
	// The reports of the pick's command unit k took since the last clear.
	long picked(int k)
	{
		const int code = GetParam().code;
		if (code != -1)
			return received(k, code);
		long n = 0;
		for (int c = 35; c <= 38; ++c)
			n += received(k, c);
		return n;
	}
	bool open()
	{
		if (GetParam().footswitch && !(editor_test::choosePedalType(e(), kPedalFootswitch) && rig->settle()))
			return false;
		return rig->openOverlay(GetParam().overlay, GetParam().n) == SequenceRig::Opened::Yes &&
		       rig->settle() && e().overlays().holdsWindow();
	}
};

// Opened on the second of three units, which is pulled: the pop-up closes
// without a word once the window takes the new list, and its pick, taken in
// the gap before (the link's new list out, the editor's tick not yet), reaches
// no unit; the third unit, which takes the second's place, and the unit made
// current get nothing, also in the settled window where a click lands on what
// the new unit's page shows.
TEST_P(PopUpAcrossAPull, ItsUnitPulledItClosesAndItsPickReachesNoUnit)
{
	for (const bool pickBeforeTheTick : {true, false})
	{
		SCOPED_TRACE(pickBeforeTheTick ? "picked before the tick" : "picked after it");
		rig->end();
		rig->begin();
		plugAndChoose(3, 1);
		ASSERT_TRUE(open());
		clearReceived();

		rig->pull(1);
		if (pickBeforeTheTick)
		{
			rig->linkTurnsOnly();
			rig->answerOverlay(seqfuzz::Answer::OK);
		}
		ASSERT_TRUE(rig->settle());
		EXPECT_FALSE(e().overlays().holdsWindow()) << "the pop-up outlived its unit";
		EXPECT_EQ(e().views().openPopup, nullptr);
		EXPECT_EQ(e().views().pedalTypePopup, nullptr);
		EXPECT_EQ(e().views().keyboardView, nullptr);
		EXPECT_TRUE(!e().views().transformerPage || !e().views().transformerPage->openSelector);
		if (!pickBeforeTheTick)
		{
			EXPECT_FALSE(rig->answerOverlay(seqfuzz::Answer::OK)) << "its tile was still there";
			ASSERT_TRUE(rig->settle());
		}
		EXPECT_EQ(picked(0), 0) << "the unit made current";
		EXPECT_EQ(picked(2), 0) << "the unit that took its place";
		EXPECT_EQ(notice(), "") << "a pop-up closes without a word";
	}
}

// Another unit pulled: its unit stays current at its new place; a menu of
// the jack page stays over it and its pick reaches that unit alone, what
// closes with the current unit's pages at the greeting sends nothing.
TEST_P(PopUpAcrossAPull, AnotherUnitPulledItsPickReachesItsUnitAlone)
{
	plugAndChoose(3, 1);
	ASSERT_TRUE(open());
	clearReceived();
	rig->pull(0);
	ASSERT_TRUE(rig->settle());
	ASSERT_EQ(current(), 1);
	const bool stays = GetParam().outlivesAGreeting;
	EXPECT_EQ(e().overlays().holdsWindow(), stays);
	EXPECT_EQ(rig->answerOverlay(seqfuzz::Answer::OK), stays);
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(picked(1) >= 1, stays) << "the unit it was opened for";
	EXPECT_EQ(picked(2), 0);
}

INSTANTIATE_TEST_SUITE_P(PopUps, PopUpAcrossAPull, ::testing::ValuesIn(kPopUps),
                         [](const ::testing::TestParamInfo<PopUpCase>& info) {
	                         return std::string(info.param.name);
                         });

// A pedal moving at another unit while the pedal-type picker is open: Auto
// Select waits, as for a question, and the picker stays over its unit; once
// it is closed, the next movement selects the other unit.
// A unit made current whose version report came before its header: the
// options page is laid out for it while the window's picture is still the
// unit before's. Its Factory Reset is for the unit the page was laid out
// for, never for the one whose picture is still drawn.
TEST_F(CurrentUnit, TheOptionsPagesFactoryResetIsForTheUnitItWasLaidOutFor)
{
	plugAndChoose(3, 1);
	ASSERT_TRUE(rig->clickPage(PageButton::Options));
	ASSERT_TRUE(rig->settle());
	OX_Options* page = e().views().optionsPage;
	ASSERT_NE(page, nullptr);

	// Unit 2 made current; its version report lays the page out for it
	// before the tick takes its header.
	ASSERT_TRUE(makeUnitCurrent(unitKeyAt(2)));
	page->refresh();
	ASSERT_EQ(page->unit.key(), unitKeyAt(2));
	clearReceived();
	e().valueChanged(page->factoryResetButton);
	ASSERT_NE(e().overlays().box(), nullptr);
	ASSERT_TRUE(rig->answerQuestion(true));
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(received(2, UnitCommand::kFactoryReset), 1);
	EXPECT_EQ(received(1, UnitCommand::kFactoryReset), 0) << "the unit whose picture was still drawn";
	EXPECT_EQ(received(0, UnitCommand::kFactoryReset), 0);
}

TEST_F(CurrentUnit, AutoSelectWaitsWhileAPickerIsOpen)
{
	plugAndChoose(2, 0);
	rig->advance(2000);
	ASSERT_EQ(rig->openOverlay(seqfuzz::Overlay::PedalTypePicker, 0), SequenceRig::Opened::Yes);
	for (int i = 0; i < 30; ++i)
	{
		rig->movePedal(1, 0, (i % 10) / 10.f);
		rig->advance(100);
	}
	ASSERT_TRUE(rig->settle());
	EXPECT_EQ(current(), 0) << "Auto Select moved the window under the picker";
	EXPECT_NE(e().views().pedalTypePopup, nullptr) << "the picker was lost";

	ASSERT_TRUE(rig->closePopUp().has_value());
	ASSERT_TRUE(rig->settle());
	for (int i = 0; i < 30 && current() != 1; ++i)
	{
		rig->movePedal(1, 0, (i % 10) / 10.f);
		rig->advance(100);
	}
	EXPECT_EQ(current(), 1);
}

} // namespace
