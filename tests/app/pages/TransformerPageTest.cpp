// The transformer page on a headless frame: its port buttons and tabs by
// unit, the requests on every build, report 0x91 coalesced by the 100 ms
// timer (driven by hand) and sent to the unit the rules came from, also when
// the page goes with an edit pending, and the shown slot across rebuilds.
#include "app/pages/OXC_Transformer.h"
#include "app/views/OverlayOwner.h"
#include "tests/support/ProgramPath.h"

#include "core/snapshot/SnapshotLayout.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/ViewSnapshot.h"

#include "tests/app/pages/RoutingTestSupport.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"

using namespace routing_test;

namespace {

struct Packet
{
	int device;
	std::array<uint8_t, 64> bytes;
};

std::vector<Packet> takePackets()
{
	std::vector<Packet> out;
	QV_HID_Packet p;
	while (outq.pop(p))
	{
		Packet k{p.device, {}};
		std::memcpy(k.bytes.data(), p.report, 64);
		out.push_back(k);
	}
	return out;
}

class TransformerPage : public ::testing::Test
{
protected:
	// The page keeps its unit by key: four units listed.
	void SetUp() override { publishUnitKeys({"001/001", "001/002", "001/003", "001/004"}); }
	void TearDown() override
	{
		if (page)
			host.frame->removeView(page, true);
		takePackets();
		publishUnitKeys({});
		oxuf.curDevice.store(0);
	}

	std::vector<Packet> build(int model)
	{
		setUnit(model, 13, {2, 9, 4, 0});
		takePackets();
		page = new OXC_Transformer(CRect(0, 0, 500, 300), 1.f, &editor, nullptr, overlays);
		page->artwork = &store;
		host.frame->addView(page);
		return takePackets();
	}
	void close()
	{
		host.frame->removeView(page, true);
		page = nullptr;
	}
	// A click as the controls report it: the value set, then the page told.
	void report(CControl* control, float value)
	{
		control->setValue(value);
		page->valueChanged(control);
	}

	toolkit_test::HeadlessFrame host{500, 300};
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	toolkit_test::RecordingListener editor;
	// The window shows the current unit, whose rules the page edits.
	OverlayOwner overlays{[](const char*) {}, [](const BoundUnit& unit) { return unit.isCurrent(); }};
	OXC_Transformer* page = nullptr;
};

int buttonsOf(const OXC_Transformer& p)
{
	int n = 0;
	for (auto* b : p.portButtons)
		n += b != nullptr;
	return n;
}

TEST_F(TransformerPage, PortButtonsAndTabsByFamily)
{
	const std::pair<int, int> cases[] = {{0, 2}, {4, 2}, {1, 5}, {3, 5}, {2, 5}, {8, 6}, {10, 6}, {13, 0}};
	for (const auto& [model, buttons] : cases)
	{
		SCOPED_TRACE(model);
		build(model);
		EXPECT_EQ(buttonsOf(*page), buttons);
		const int family = familyOfType(model);
		EXPECT_EQ(page->slotTabs[0]->getCanSee(), family == 1 || family == 2 || family == 8);
		for (int i = 0; i < buttons; ++i)
			EXPECT_EQ(page->portButtons[i]->getTag(), 30055 + i);
		close();
	}
}

TEST_F(TransformerPage, FirstButtonUnderTheFirstJack)
{
	build(1);
	const OX_DeviceRoutingView& v = *page->routingView;
	const OX_DeviceAnchors& f = v.anchors[v.familySlot];
	const CRect pic = v.getViewSize();
	const CRect l = QVDrawTools::getSmallerRect(pic, 0.5, 1.0, 0);
	const CRect s = QVDrawTools::getShapedRect(l, double(f.picWidth) / f.picHeight, 8);
	const double side = 0.35 * std::min(pic.getWidth(), pic.getHeight());
	const CPoint c = page->portButtons[0]->getViewSize().getCenter();
	EXPECT_NEAR(c.x, s.left + s.getWidth() * 0.1817, 1e-6);
	EXPECT_NEAR(c.y, s.bottom + 0.6 * side, 1e-6);
	EXPECT_NEAR(page->portButtons[0]->getWidth(), side, 1e-6);
	EXPECT_EQ(v.familySlot, 3);
	EXPECT_EQ(v.modelSlot, 3); // model 1 is also family 1's key
}

TEST_F(TransformerPage, Model10PortsFromItsOwnRecord)
{
	build(10);
	const OX_DeviceRoutingView& v = *page->routingView;
	EXPECT_EQ(v.familySlot, 1);
	EXPECT_EQ(v.modelSlot, 0);
	const CRect l = QVDrawTools::getSmallerRect(v.getViewSize(), 0.5, 1.0, 0);
	const CRect s = QVDrawTools::getShapedRect(l, 138.0 / 36, 8);
	EXPECT_NEAR(page->portButtons[4]->getViewSize().getCenter().x,
	            s.left + (l.getWidth() - s.getWidth()) + s.getWidth() * 1.235, 1e-6);
	EXPECT_NEAR(page->portButtons[5]->getViewSize().getCenter().x,
	            s.left + (l.getWidth() - s.getWidth()) + s.getWidth() * 1.5524, 1e-6);
}

TEST_F(TransformerPage, RequestsOnEveryBuildAndTheSlotKept)
{
	oxuf.curDevice.store(2);
	auto requests = [](const std::vector<Packet>& ps) {
		std::vector<std::pair<int, int>> out;
		for (const Packet& p : ps)
			out.push_back({p.bytes[0], p.device});
		return out;
	};
	const std::vector<std::pair<int, int>> expected{{105, 2}, {97, 2}};
	EXPECT_EQ(requests(build(8)), expected);
	report(page->slotTabs[2], 1.f);
	EXPECT_EQ(page->currentSlot, 2);
	page->setViewSize(CRect(0, 0, 400, 240), true, true);
	EXPECT_EQ(requests(takePackets()), expected);
	EXPECT_EQ(page->currentSlot, 2);
	EXPECT_EQ(page->slotTabs[2]->getValue(), 1.f);
	EXPECT_EQ(page->slotTabs[0]->getValue(), 0.f);
}

TEST_F(TransformerPage, TheEditorsRebuildKeepsRulesAndSlot)
{
	build(2);
	report(page->slotTabs[1], 1.f);
	report(page->powerButton, 1.f);
	report(page->targetTypeSelector, 1.f); // a list open at the rebuild goes with it
	ASSERT_NE(page->openSelector, nullptr);
	takePackets();
	page->removeAll();
	page->addChildren();
	EXPECT_EQ(page->openSelector, nullptr);
	EXPECT_EQ(page->currentSlot, 1);
	EXPECT_EQ(page->slotTabs[1]->getValue(), 1.f);
	EXPECT_EQ(page->powerButton->getValue(), 1.f);
	EXPECT_EQ(page->transformations[1].bytes[3], 0x80);
	const auto sent = takePackets();
	ASSERT_EQ(sent.size(), 2u);
	EXPECT_EQ(sent[0].bytes[0], 105);
	EXPECT_EQ(sent[1].bytes[0], 97);
}

TEST_F(TransformerPage, CheckBoxEditorsEditTheirBytes)
{
	build(8);
	QVCheckBoxNumericTextEdit& channel = *page->sourceChannelEdit;
	// Ticking "Any" off on the default rule stores the 16 the field shows.
	channel.title->setValue(1.f);
	channel.valueChanged(channel.title);
	EXPECT_EQ(page->transformations[0].bytes[1], 0x10);
	EXPECT_TRUE(channel.field->getMouseEnabled());

	QVCheckBoxNumericTextEditWithOption& v2 = *page->value2Edit;
	ASSERT_NE(v2.optionSwitch, nullptr);
	v2.title->setValue(1.f);
	v2.valueChanged(v2.title);
	v2.optionSwitch->setSelected(1); // "Invert"
	v2.valueChanged(v2.optionSwitch);
	EXPECT_EQ(page->transformations[0].bytes[3] & 0x18, 0x08);
	EXPECT_EQ(page->transformations[0].bytes[7], 0xFF);
	EXPECT_STREQ(v2.field->overrideText, "Inv");
	EXPECT_FALSE(v2.field->getMouseEnabled());
	v2.optionSwitch->setSelected(2); // "Offset"
	v2.valueChanged(v2.optionSwitch);
	EXPECT_EQ(page->transformations[0].bytes[3] & 0x18, 0x10);
	EXPECT_STREQ(v2.field->overrideText, "");
	EXPECT_FLOAT_EQ(v2.field->min, -60.f);

	QVCheckBoxNumericTextEditWithOption& v1 = *page->value1Edit;
	v1.optionSwitch->setSelected(1); // "Set equal to": byte 6 kept at 60
	v1.valueChanged(v1.optionSwitch);
	EXPECT_EQ(page->transformations[0].bytes[3] & 0x04, 0x04);
	EXPECT_EQ(page->transformations[0].bytes[6] & 0x7F, 60);
	EXPECT_FLOAT_EQ(v1.field->max, 127.f);
}

TEST_F(TransformerPage, EditsCoalesceIntoOneReport)
{
	build(8);
	report(page->powerButton, 1.f);
	report(page->deleteButton, 1.f);
	report(page->slotTabs[1], 1.f); // a tab alone sends nothing
	report(page->powerButton, 1.f);
	host.loop.advance(99);
	EXPECT_TRUE(takePackets().empty());
	host.loop.advance(10);
	const auto sent = takePackets();
	ASSERT_EQ(sent.size(), 1u);
	std::array<uint8_t, 64> expected{0x91};
	const uint8_t slot0[8] = {0xFF, 0xFF, 0xFF, 0x82, 0x00, 0x01, 0x3C, 0x7F};
	const uint8_t slot1[8] = {0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x01, 0x3C, 0x7F};
	const uint8_t slot2[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};
	std::memcpy(expected.data() + 4, slot0, 8);
	std::memcpy(expected.data() + 12, slot1, 8);
	std::memcpy(expected.data() + 20, slot2, 8);
	EXPECT_EQ(sent[0].bytes, expected);
	EXPECT_EQ(sent[0].device, 0);

	report(page->slotTabs[0], 1.f);
	host.loop.advance(500);
	EXPECT_TRUE(takePackets().empty());

	auto stray = owned(new QVTextButton(CRect(0, 0, 1, 1), nullptr, fourCC("zzzz"), "", 1.f, CColor(),
	                                    CColor(), CColor(), 10, nullptr, nullptr, nullptr, nullptr, 0));
	page->valueChanged(stray); // unknown: the unchanged rules again
	host.loop.advance(100);
	const auto again = takePackets();
	ASSERT_EQ(again.size(), 1u);
	EXPECT_EQ(again[0].bytes, expected);
}

TEST_F(TransformerPage, APendingEditGoesOutWithThePage)
{
	build(8);
	report(page->powerButton, 1.f);
	close();
	const auto sent = takePackets();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].bytes[0], 0x91);
	EXPECT_EQ(sent[0].bytes[4 + 3], 0x80);
}

TEST_F(TransformerPage, ANewUnitGetsNoneOfTheOldRules)
{
	build(8);
	std::array<uint8_t, 64> r92{0x92};
	r92[4 + 0] = 0x90; // unit 0's slot 1 catches notes
	page->rulesArrived(ReportCode::ServedReport(r92));
	report(page->powerButton, 1.f); // pending for unit 0
	oxuf.curDevice.store(1);
	page->unitChanged();
	auto sent = takePackets();
	ASSERT_EQ(sent.size(), 3u);
	EXPECT_EQ(sent[0].bytes[0], 0x91);
	EXPECT_EQ(sent[0].device, 0);
	EXPECT_EQ(sent[1].bytes[0], 105);
	EXPECT_EQ(sent[1].device, 1);
	EXPECT_EQ(sent[2].bytes[0], 97);

	report(page->powerButton, 0.f); // before unit 1's rules: nothing goes out
	host.loop.advance(200);
	EXPECT_TRUE(takePackets().empty());

	std::array<uint8_t, 64> other{0x92};
	for (int i = 4; i < 28; ++i)
		other[i] = 0x11;
	page->rulesArrived(ReportCode::ServedReport(other));
	report(page->powerButton, 1.f);
	host.loop.advance(100);
	sent = takePackets();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].device, 1);
	EXPECT_EQ(sent[0].bytes[4], 0x11);
}

// A unit's value for a slot or from a port that the page does not have
// (the report's bytes are the unit's) writes no rule and flashes no button
// but its own.
TEST_F(TransformerPage, UnitValuesOutsideTheSlotsAndPortsTouchNothingElse)
{
	const struct
	{
		int slot, port;
		bool written;
		int flashedPort; // -1: none
	} cases[] = {
	    {-1, 0, false, -1}, {3, 0, false, -1}, {1, -1, true, -1}, {1, OXC_Transformer::kPorts, true, -1},
	    {1, 4, true, 4},    {2, 0, true, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "slot " << c.slot << " port " << c.port);
		build(1);
		ASSERT_EQ(buttonsOf(*page), 5);
		Transformation before[TransformerRules::kSlots];
		std::copy(std::begin(page->transformations), std::end(page->transformations), before);
		page->takeUnitSetting(TransformerRules::kTransformerValue2, c.slot, c.port, 5);
		for (int k = 0; k < TransformerRules::kSlots; ++k)
		{
			const bool changed =
			    std::memcmp(page->transformations[k].bytes, before[k].bytes, sizeof before[k].bytes) != 0;
			EXPECT_EQ(changed, c.written && k == c.slot) << "slot " << k;
		}
		if (c.written)
		{
			EXPECT_EQ(page->transformations[c.slot].bytes[7], 0x85);
		}
		for (int i = 0; i < OXC_Transformer::kPorts; ++i)
		{
			if (page->portButtons[i])
			{
				EXPECT_EQ(page->portButtons[i]->flashLevel > 0, i == c.flashedPort) << "port " << i;
			}
		}
		close();
	}
}

TEST_F(TransformerPage, LoadingShowsTheRule)
{
	build(8);
	std::array<uint8_t, 64> r92{0x92};
	const uint8_t rule[8] = {0x90, 0x03, 0xFF, 0x82, 0xE0, 0x00, 0xBC, 0x7F};
	std::memcpy(r92.data() + 12, rule, 8);
	report(page->slotTabs[1], 1.f);
	page->rulesArrived(ReportCode::ServedReport(r92));
	EXPECT_EQ(page->currentSlot, 1);
	EXPECT_EQ(page->sourceTypeSelector->selectedValue, 0x90);
	EXPECT_EQ(page->targetTypeSelector->selectedValue, 0xE0);
	EXPECT_EQ(page->deleteButton->getValue(), 1.f);
	EXPECT_EQ(page->transformButton->getValue(), 0.f);
	EXPECT_EQ(page->powerButton->getValue(), 1.f);
	EXPECT_EQ(page->transformations[1].bytes[5], 1);                 // channel 0 became 1
	EXPECT_FALSE(page->targetChannelEdit->title->getMouseEnabled()); // Delete: change side off
	EXPECT_EQ(page->value1Edit->title->getValue(), 1.f);             // ticked, yet
	EXPECT_FALSE(page->value1Edit->field->getMouseEnabled());        // no input with Delete
	EXPECT_TRUE(page->targetTypeSelector->getMouseEnabled());
	EXPECT_EQ(page->sourceChannelEdit->title->getValue(), 1.f);
	EXPECT_FLOAT_EQ(page->sourceChannelEdit->field->getValue(), 2 / 15.f);

	report(page->transformButton, 1.f);
	EXPECT_TRUE(page->targetChannelEdit->title->getMouseEnabled());
	EXPECT_TRUE(page->value1Edit->field->getMouseEnabled());
	EXPECT_EQ(page->transformations[1].bytes[3], 0x80);
}

// The type selectors' faces show the choice's name where it has no icon
// ("Any Type", "Off"), and the icon (not drawn yet, so nothing) otherwise.
TEST_F(TransformerPage, TypeFacesWithoutAnIconShowTheChoicesName)
{
	build(8);
	const auto lightIn = [&](CView* view) {
		auto image = host.render();
		const CRect face = view->getViewSize();
		CPoint origin = face.getTopLeft();
		view->localToFrame(origin);
		int light = 0;
		for (int x = 0; x < int(face.getWidth()); ++x)
			for (int y = 0; y < int(face.getHeight()); ++y)
			{
				const CColor c = toolkit_test::pixelAt(image, int(origin.x) + x, int(origin.y) + y);
				light += std::min({c.red, c.green, c.blue}) > 120;
			}
		return light;
	};
	struct Step
	{
		const char* name;
		uint8_t source, target;
		bool sourceText, targetText;
	} steps[] = {{"default rule", 0xFF, 0x00, true, true},
	             {"note to pitch bend", 0x90, 0xE0, false, false},
	             {"any type, kept type", 0xFF, 0x00, true, true},
	             {"no such types: the first choices", 0x80, 0x85, true, true}};
	for (const Step& step : steps)
	{
		SCOPED_TRACE(step.name);
		std::array<uint8_t, 64> r92{0x92};
		const uint8_t rule[8] = {step.source, 0xFF, 0xFF, 0x00, step.target, 0x01, 0x3C, 0x7F};
		std::memcpy(r92.data() + 4, rule, 8);
		page->rulesArrived(ReportCode::ServedReport(r92));
		EXPECT_EQ(lightIn(page->sourceTypeSelector) > 20, step.sourceText);
		EXPECT_EQ(lightIn(page->targetTypeSelector) > 20, step.targetText);
	}
}

TEST_F(TransformerPage, ValueEditorsLeaveRoomAroundCaptionAndOption)
{
	build(0);
	auto context = COffscreenContext::create(CPoint(4, 4));
	const auto widthOf = [&](CFontDesc* font, const char* text) {
		context->setFont(font);
		return context->getStringWidth(text);
	};
	for (const double width : {500.0, 1000.0})
	{
		SCOPED_TRACE(width);
		if (width != 500.0)
			host.resize(width, width * 0.6);
		host.render();
		host.render();
		for (QVCheckBoxNumericTextEditWithOption* ed : {page->value1Edit, page->value2Edit})
		{
			ASSERT_TRUE(ed && ed->title && ed->title->font && ed->optionSwitch && ed->optionSwitch->font);
			const double title = ed->title->getWidth();
			const double caption = widthOf(ed->title->font, ed->title->text);
			EXPECT_GE((title - caption) / 2, 0.12 * title) << ed->title->text;
			const double option = ed->optionSwitch->getWidth();
			for (int k = 0; k < ed->optionSwitch->stateCount; ++k)
				EXPECT_LE(widthOf(ed->optionSwitch->font, ed->optionSwitch->labels[k]), 0.6 * option)
				    << ed->optionSwitch->labels[k];
		}
	}
}

} // namespace

namespace {

// Pictures for review: model 0 (two port buttons, no tabs) and model 10 with
// slot 3 on and the target-type list open, at 500 x 300 and 1000 x 600
// (transformer-<model>-<width>.png in the build folder).
class TransformerPictures : public TransformerPage, public ::testing::WithParamInterface<int>
{};

TEST_P(TransformerPictures, WriteAndCheck)
{
	const int model = GetParam();
	{
		auto context = COffscreenContext::create(CPoint(4, 4));
		for (QVPathContainer* art : std::initializer_list<QVPathContainer*>{
		         &store.mSVG_WAND, &store.mSVG_POWER_ICON, &store.mSVG_MIDI_MODES, &store.mSVG_OX_BACK,
		         &store.mSVG_OX_FRONT, &store.mSVG_OXIOB4R2})
			art->buildGuarded(context);
	}
	build(model);
	if (model == 10)
	{
		report(page->slotTabs[2], 1.f);
		report(page->powerButton, 1.f);
		report(page->targetTypeSelector, 1.f);
		ASSERT_NE(page->openSelector, nullptr);
	}
	EXPECT_EQ(page->slotTabs[0]->getCanSee(), model != 0);
	for (const double width : {500.0, 1000.0})
	{
		// Each level of nested containers follows a resize one pass later:
		// the pop-up's tiles and their captions last.
		if (width != 500.0)
			host.resize(width, width * 0.6);
		host.render();
		host.render();
		auto image = host.render();
		ASSERT_TRUE(image);
		EXPECT_TRUE(writeBitmapToPng(image, test_support::programPath(NB_APP_PAGES_PICTURE_DIR).string() +
		                                        "/transformer-" + std::to_string(model) + "-" +
		                                        std::to_string(int(width)) + ".png"));
	}
}

INSTANTIATE_TEST_SUITE_P(Units, TransformerPictures, ::testing::Values(0, 10),
                         [](const auto& info) { return "model" + std::to_string(info.param); });

} // namespace

#include "sim/SimUnit.h"

namespace {

// Two simulated units of different families; the page's reports go to the
// unit they are queued for, and the units' replies come back to the page.
class TransformerWithUnits : public TransformerPage
{
protected:
	void SetUp() override
	{
		TransformerPage::SetUp();
		nbsim::SimUnitConfig a, b;
		a.modelType = 8;
		b.modelType = 1;
		units[0] = nbsim::SimUnit::create(a);
		units[1] = nbsim::SimUnit::create(b);
		for (auto& u : units)
			u->attachedChanged(true);
	}
	void TearDown() override
	{
		for (auto& u : units)
			u->attachedChanged(false);
		TransformerPage::TearDown();
	}
	// Delivers the queued reports; answers the codes each unit got. The
	// unit's rules go to the page only when `rules` is set.
	std::vector<std::pair<int, int>> exchange(bool rules = true) { return deliver(takePackets(), rules); }
	std::vector<std::pair<int, int>> deliver(const std::vector<Packet>& packets, bool rules = true)
	{
		std::vector<std::pair<int, int>> got;
		for (const Packet& p : packets)
			if (p.device >= 0 && p.device < 2)
			{
				got.push_back({p.device, p.bytes[0]});
				units[p.device]->interruptWrite(1, p.bytes.data(), 64, 1000);
			}
		for (auto& u : units)
		{
			unsigned char reply[64];
			while (u->pendingReports() > 0 && u->interruptRead(1, reply, 64, 1000) == 64)
				if (reply[0] == 0x92 && rules && u == units[oxuf.curDevice.load()])
					page->rulesArrived(ReportCode::ServedReport(reply));
		}
		return got;
	}
	std::array<uint8_t, 24> storedRules(int unit)
	{
		const auto image = units[unit]->image();
		const int global = nbsim::globalBlockOffset(unit == 0 ? 8 : 1);
		std::array<uint8_t, 24> r;
		std::copy(image.begin() + global + 28, image.begin() + global + 52, r.begin());
		return r;
	}

	std::shared_ptr<nbsim::SimUnit> units[2];
};

TEST_F(TransformerWithUnits, EditsReachTheirUnitOnly)
{
	EXPECT_EQ(deliver(build(8)), (std::vector<std::pair<int, int>>{{0, 105}, {0, 97}}));
	const auto before1 = storedRules(1);

	report(page->powerButton, 1.f);
	report(page->duplicateButton, 1.f);
	host.loop.advance(100);
	EXPECT_EQ(exchange(), (std::vector<std::pair<int, int>>{{0, 0x91}}));
	EXPECT_EQ(storedRules(0)[3], 0x81);

	// The other unit becomes current: it is asked, and gets nothing of the
	// first unit's rules before its own have come.
	oxuf.curDevice.store(1);
	setUnit(1, 13, {2, 9, 4, 0});
	page->unitChanged();
	report(page->powerButton, 0.f);
	host.loop.advance(100);
	EXPECT_EQ(exchange(false), (std::vector<std::pair<int, int>>{{1, 105}, {1, 97}}));
	EXPECT_EQ(storedRules(1), before1);
	page->unitChanged(); // the same unit again: no new requests
	EXPECT_TRUE(takePackets().empty());

	// Its rules arrive; an edit now goes to it, on its own rules.
	std::array<uint8_t, 64> r92{0x92};
	std::copy(before1.begin(), before1.end(), r92.begin() + 4);
	page->rulesArrived(ReportCode::ServedReport(r92));
	report(page->powerButton, 1.f);
	host.loop.advance(100);
	EXPECT_EQ(exchange(), (std::vector<std::pair<int, int>>{{1, 0x91}}));
	auto expected = before1;
	expected[3] |= 0x80;
	EXPECT_EQ(storedRules(1), expected);
	EXPECT_EQ(storedRules(0)[3], 0x81);
}

TEST_F(TransformerWithUnits, APedalDrivesASlot)
{
	units[0]->driveTransformerSlot(2, 0xC5);
	units[0]->driveTransformerSlot(3, 1); // no such slot
	unsigned char reply[64];
	ASSERT_EQ(units[0]->interruptRead(1, reply, 64, 1000), 64);
	EXPECT_EQ(reply[0], 0x8B);
	EXPECT_EQ(reply[1], 2);
	EXPECT_EQ(reply[4], 0x45);
	EXPECT_EQ(units[0]->pendingReports(), 0u);
	EXPECT_EQ(storedRules(0)[16 + 6], 0xC5);
	EXPECT_EQ(storedRules(0)[16 + 3] & 0x80, 0x80);
}

} // namespace
