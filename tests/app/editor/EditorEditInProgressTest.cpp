// An edit held open on the jack page (a drag of the curve's point A, of the
// hi-hat threshold slider or of the CC field, typing into the CC field) while the current unit changes
// from outside: unit 0 pulled, or a pedal moved on unit 1 with Auto Select
// on. The edit stays with the unit whose page the user touched: Auto Select
// waits until it ends, a pull ends it without a further command, and no
// command of it reaches the other unit.
#include "tests/app/editor/HeadlessEditor.h"

#include "app/editor/ControlTags.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "core/link/CommandReports.h"
#include "core/link/JackCommands.h"
#include "core/state/SharedState.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/VstKeyCode.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/ranges/QVVertSlider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

using namespace VSTGUI;
using editor_test::HeadlessEditor;
using editor_test::pageControl;

namespace {

const UnitKey kFirst = "001/001";
const UnitKey kSecond = "001/002";

void publish(const std::array<UnitKey, 4>& keys)
{
	publishUnitKeys(keys);
	publishUnitListGeneration(unitListGeneration() + 1);
}

packetBuf reportOf(std::initializer_list<std::pair<int, int>> bytes)
{
	packetBuf r{};
	for (const auto& [at, value] : bytes)
		r.data[at] = static_cast<uint8_t>(value);
	return r;
}

// Two four-jack units with their keys, unit 0 current on the jack page of
// an expression pedal with its curve on, Auto Select on and past its quiet
// period.
class TwoUnits
{
public:
	TwoUnits()
	{
		EXPECT_TRUE(h.attach());
		oxuf.numOpened = 2;
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		oxuf.follow = 1;
		oxuf.startupCount = -1;
		publish({kFirst, kSecond});
		for (int unit : {0, 1})
			h.editor->processBuf(unit, reportOf({{0, 0x82}, {4, 13}, {6, 1 + 2 * unit}}));
		h.tick();
		h.showJackPage(kPedalExpression, 2, 9, 5);
		const int modes[3] = {1, 1, 1};
		const int subModes[3] = {0, 0, 0};
		h.setModes(modes, subModes);
		curve()->setCurveOn(true);
		// Drawn once: the curve's points take presses where they are drawn.
		auto context = COffscreenContext::create(frame()->getViewSize().getSize());
		h.drawWindow(context);
		autoWait.active = 0;
		HeadlessEditor::takeCommands();
	}
	~TwoUnits()
	{
		frame()->setFocusView(nullptr);
		oxuf.follow = 0;
		oxuf.curDevice = 0;
		oxuf.numOpened = 0;
		publish({});
		HeadlessEditor::takeCommands();
	}
	TwoUnits(const TwoUnits&) = delete;
	TwoUnits& operator=(const TwoUnits&) = delete;

	// What the connection update leaves when unit 0 is pulled: the second
	// unit at index 0 and current, the new list published; the tick serves
	// it later.
	static void pullFirstUnit()
	{
		oxuf.numOpened = 1;
		oxuf.curDevice = 0;
		oxuf.openedChanged = 1;
		publish({kSecond});
	}
	// A pedal moved on jack 1 of unit 1, as its position report says.
	void movePedalOnSecondUnit() { h.editor->processBuf(1, reportOf({{0, 0x20}, {1, 1 << 1}, {4, 1}})); }

	CFrame* frame() { return h.editor->getFrame(); }
	CubicCurveWithWaveform* curve()
	{
		return pageControl<CubicCurveWithWaveform>(*h.editor, ControlTag::kCurve);
	}
	QVBasicNumbericTextEdit* ccField()
	{
		return pageControl<QVStackedNumericTextEdit>(*h.editor, ControlTag::kNumber, 0)->field;
	}
	static CPoint centreOf(CView* view)
	{
		CRect r = view->getViewSize();
		view->translateToGlobal(r);
		return r.getCenter();
	}
	// A click on the CC field, which takes the focus; gives where.
	CPoint focusCCField()
	{
		const CPoint at = centreOf(ccField());
		press(at);
		release(at);
		return at;
	}

	void press(CPoint at)
	{
		frame()->platformOnMouseMoved(at, CButtonState());
		frame()->platformOnMouseDown(at, CButtonState(kLButton), clock += 1000);
	}
	// A second press soon after the last: a double click.
	void pressAgain(CPoint at) { frame()->platformOnMouseDown(at, CButtonState(kLButton), clock + 100); }
	void dragBy(CPoint& at, double dx, double dy)
	{
		at.offset(dx, dy);
		frame()->platformOnMouseMoved(at, CButtonState(kLButton));
	}
	void release(CPoint at) { frame()->platformOnMouseUp(at, CButtonState(kLButton)); }
	void key(unsigned char virt, char character = 0)
	{
		VstKeyCode k;
		k.virt = virt;
		k.character = character;
		frame()->platformOnKeyDown(k);
	}

	HeadlessEditor h;
	std::uint64_t clock = 0;
};

// The commands queued since the last call, each with the key of the unit it
// went to.
std::vector<std::pair<UnitKey, int>> sentSinceLast()
{
	std::vector<std::pair<UnitKey, int>> sent;
	for (const QV_HID_Packet& p : HeadlessEditor::takeCommands())
		sent.emplace_back(unitKeyAt(p.device), p.report[0]);
	return sent;
}

bool anyOf(const std::vector<std::pair<UnitKey, int>>& sent, const UnitKey& key,
           const std::vector<int>& codes)
{
	for (const auto& [to, code] : sent)
		if (to == key && std::find(codes.begin(), codes.end(), code) != codes.end())
			return true;
	return false;
}

// An edit as the user holds it open: begun, continued, finished; and the
// commands it sends.
struct Edit
{
	const char* name;
	std::vector<int> codes;
	std::function<void(TwoUnits&, CPoint&)> begin, more, finish;
};

// A drag: pressed where `grab` presses, moved by `step` when begun and at
// each continuation, let go to finish.
Edit drag(const char* name, std::vector<int> codes, std::function<void(TwoUnits&, CPoint&)> grab, CPoint step)
{
	return {name, std::move(codes),
	        [grab, step](TwoUnits& u, CPoint& at) {
		        grab(u, at);
		        u.dragBy(at, step.x, step.y);
	        },
	        [step](TwoUnits& u, CPoint& at) { u.dragBy(at, step.x, step.y); },
	        [](TwoUnits& u, CPoint& at) { u.release(at); }};
}

const std::vector<Edit>& edits()
{
	static const std::vector<Edit> all = {
	    drag(
	        "curve point A", {JackCommand::kCurvePointAX, JackCommand::kCurvePointAY},
	        [](TwoUnits& u, CPoint& at) {
		        CubicCurve* c = u.curve();
		        u.frame()->platformOnMouseMoved(at = TwoUnits::centreOf(c), CButtonState());
		        at = c->pointOnScreen(c->getPointA());
		        c->localToFrame(at);
		        u.press(at);
	        },
	        CPoint(2, -3)),
	    drag(
	        "threshold slider", {JackCommand::kThreshold},
	        [](TwoUnits& u, CPoint& at) {
		        const int hiHat[3] = {10, 1, 1};
		        const int subModes[3] = {0, 0, 0};
		        u.h.setModes(hiHat, subModes);
		        QVVertSlider* slider = pageControl<QVVertSlider>(*u.h.editor, ControlTag::kThreshold);
		        CRect r = slider->getViewSize();
		        slider->translateToGlobal(r);
		        at = CPoint(r.left + 0.1 * r.getWidth(), r.getCenter().y); // beside the level bar
		        u.press(at);
	        },
	        CPoint(0, -6)),
	    drag(
	        "CC field dragged", {JackCommand::kNumber},
	        [](TwoUnits& u, CPoint& at) {
		        at = u.focusCCField();
		        u.press(at);
	        },
	        CPoint(0, -6)),
	    {"CC field typed",
	     {JackCommand::kNumber},
	     [](TwoUnits& u, CPoint& at) {
		     at = u.focusCCField();
		     u.press(at);
		     u.release(at);
		     u.pressAgain(at); // opens the entry
		     u.release(at);
		     ASSERT_NE(u.ccField()->getPlatformTextEdit(), nullptr);
		     u.key(0, '9');
	     },
	     [](TwoUnits& u, CPoint&) { u.key(0, '9'); },
	     [](TwoUnits& u, CPoint&) { u.key(VKEY_RETURN); }},
	};
	return all;
}

// Each edit begun on unit 0's page of two fresh units, then held on by `held`.
void eachEditBegun(const std::function<void(const Edit&, TwoUnits&, CPoint&)>& held)
{
	for (const Edit& edit : edits())
	{
		SCOPED_TRACE(edit.name);
		TwoUnits u;
		CPoint at;
		edit.begin(u, at);
		held(edit, u, at);
	}
}

} // namespace

// A pull of unit 0 during an edit of its page: the edit ends there (the
// press let go, the entry dropped), and nothing of it reaches the unit that
// took its place, neither before the tick that serves the pull nor after.
TEST(EditInProgress, APullEndsItWithoutAWordToTheUnitInItsPlace)
{
	eachEditBegun([](const Edit& edit, TwoUnits& u, CPoint& at) {
		EXPECT_TRUE(u.h.editor->editInProgress());
		sentSinceLast();
		TwoUnits::pullFirstUnit();
		edit.more(u, at);
		u.h.tick();
		EXPECT_FALSE(u.h.editor->editInProgress()) << "the edit ends at the pull";
		edit.more(u, at);
		edit.finish(u, at);
		u.h.ticks(2);
		EXPECT_FALSE(anyOf(sentSinceLast(), kSecond, edit.codes));
	});
}

// A pedal moved on unit 1 with Auto Select on during an edit of unit 0's
// page: the switch waits until the edit is over, and the edit lands on unit
// 0 only.
TEST(EditInProgress, AutoSelectWaitsUntilItEnds)
{
	eachEditBegun([](const Edit& edit, TwoUnits& u, CPoint& at) {
		u.movePedalOnSecondUnit();
		u.h.tick();
		EXPECT_EQ(oxuf.curDevice, 0) << "Auto Select switched during the edit";
		edit.more(u, at);
		edit.finish(u, at);
		const auto sent = sentSinceLast();
		EXPECT_TRUE(anyOf(sent, kFirst, edit.codes)) << "the edit lands on the unit it began on";
		EXPECT_FALSE(anyOf(sent, kSecond, edit.codes));
		u.movePedalOnSecondUnit();
		EXPECT_EQ(oxuf.curDevice, 1) << "Auto Select once the edit is over";
	});
}

// Unit 0's own pedal or switch on jack 1 during an edit of its jack 0's
// page, Auto Select on: the window does not follow the jack under the held
// edit, whose commands all name jack 0; once the edit is over, the jack is
// followed.
TEST(EditInProgress, AJackFollowedWaitsUntilItEnds)
{
	const struct
	{
		const char* name;
		int minor; // firmware 2.minor
		packetBuf report;
	} rows[] = {
	    {"a pedal moved", 9, reportOf({{0, 0x20}, {1, 1 << 1}, {4, 1}})},
	    {"a pedal moved, firmware below 2.8", 7, reportOf({{0, 0x20}, {1, 1 << 1}, {4, 1}})},
	    {"a switch pressed", 9, reportOf({{0, 0x81}, {4, 0x10}, {5, 1}, {8, 1}})},
	    {"a pedal sensed that may be followed", 9, reportOf({{0, 0x81}, {4, 4}, {5, 1}, {8, 1}})},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.name);
		eachEditBegun([&](const Edit& edit, TwoUnits& u, CPoint& at) {
			versionInfo v = ver.load();
			v.major = 2;
			v.minor = static_cast<int8_t>(row.minor);
			ver.store(v);
			u.h.editor->processBuf(0, row.report);
			u.h.tick();
			EXPECT_EQ(oxuf.curJack, 0) << "the jack followed during the edit";
			edit.more(u, at);
			edit.finish(u, at);
			bool landed = false;
			for (const QV_HID_Packet& p : HeadlessEditor::takeCommands())
				if (std::find(edit.codes.begin(), edit.codes.end(), p.report[0]) != edit.codes.end())
				{
					EXPECT_EQ(p.device, 0);
					EXPECT_EQ(p.report[1], 0) << "command " << int(p.report[0]) << " for another jack";
					landed = true;
				}
			EXPECT_TRUE(landed) << "the edit reached no unit";
			autoWait.active = 0;
			u.h.editor->processBuf(0, row.report);
			EXPECT_EQ(oxuf.curJack, 1) << "the jack followed once the edit is over";
		});
	}
}
