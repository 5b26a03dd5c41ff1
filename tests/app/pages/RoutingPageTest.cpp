// The routing page as built for each kind of unit and firmware: which
// children exist and where, the state requests on build and after a size
// change, and the unit's reports shown without a command going out.
#include "tests/app/pages/RoutingTestSupport.h"

#include "app/views/ControlTagsShared.h"
#include "core/snapshot/SnapshotLayout.h"
#include "platform/gui/CDrawContext.h"

using namespace routing_test;

namespace {

constexpr Firmware k25{2, 5, 0, 0}, k260{2, 6, 0, 0}, k2601{2, 6, 0, 1}, k2700{2, 7, 0, 0}, k2701{2, 7, 0, 1},
    k281{2, 8, 1, 0}, k282{2, 8, 2, 0}, k2903{2, 9, 0, 3}, k2904{2, 9, 0, 4}, k294{2, 9, 4, 0};

// A control that the unit lacks is a null slot, so the count of non-null slots is the count of
// controls built. The caller passes the array's length as n; nothing here checks it.
int countOf(CView* const* views, int n)
{
	int c = 0;
	for (int i = 0; i < n; ++i)
		c += views[i] != nullptr;
	return c;
}

// One unit, firmware and layout with the page expected for it. The rows fill the fields by
// position, so a field added or moved here must be added or moved in every row, or the
// neighbouring bools shift without an error.
struct LayoutCase
{
	const char* name;
	int model, layout;
	Firmware fw;
	const char* title;
	// Channel row: check box and Input Channel, Output Channel, Transpose.
	bool oneChannel, output, transpose;
	// Labels "SEND TO USB"/"SEND TO DIN", "RESOLUTION", "MIDI FILTERS".
	bool sendLabels, resolutionLabel, filterRow;
	// Totals, not jack counts. Transformers include the extra switch above the loop switch, and on
	// DIN units the two input columns: 6 is 4 jacks plus 2. The USB figure also holds for the DIN
	// switches and the USB wires.
	int transformers, usbSwitches, selectors, lamps;
	bool loop;
	// Jack k stands at x0 + dx * k: with 0.212 and 0.075 the four columns are 0.212, 0.287, 0.362
	// and 0.437. Both are 0 for model 13, which has no jack columns to check.
	double x0, dx; // jack columns
	double loopX;  // -1: no loop switch
	// Read only where filter buttons exist; in rows without them the value has no effect.
	bool filtersUsable;
};

const LayoutCase kLayouts[] = {
    {"OX_older_full_row",
     0,
     13,
     k294,
     "MIDI Transformer",
     true,
     true,
     true,
     false,
     false,
     false,
     2,
     1,
     0,
     2,
     true,
     0.41,
     0.0925,
     0.573,
     false},
    {"OXQ2_newer_selectors",
     3,
     13,
     k294,
     "MIDI ROUTING",
     false,
     false,
     false,
     false,
     true,
     false,
     5,
     4,
     4,
     2,
     true,
     0.212,
     0.075,
     0.665,
     false},
    {"OXQ2_layout10_row_and_selectors",
     3,
     10,
     k294,
     "MIDI Transformer",
     true,
     true,
     true,
     false,
     true,
     false,
     5,
     4,
     4,
     2,
     true,
     0.212,
     0.075,
     0.665,
     false},
    {"OXIO_281_no_selectors",
     2,
     13,
     k281,
     "MIDI ROUTING",
     false,
     false,
     false,
     true,
     false,
     true,
     5,
     5,
     0,
     4,
     false,
     0.231,
     0.0925,
     -1,
     false},
    {"OXIO_282_selectors",
     2,
     13,
     k282,
     "MIDI ROUTING",
     false,
     false,
     false,
     true,
     true,
     true,
     5,
     5,
     3,
     4,
     false,
     0.231,
     0.0925,
     -1,
     false},
    {"OXIO_layout11",
     2,
     11,
     k2601,
     "MIDI ROUTING",
     false,
     false,
     false,
     true,
     false,
     true,
     5,
     5,
     0,
     4,
     false,
     0.231,
     0.0925,
     -1,
     false},
    {"OXIOB4_2903_filters_off",
     8,
     13,
     k2903,
     "MIDI ROUTING",
     false,
     false,
     false,
     true,
     true,
     true,
     6,
     6,
     4,
     4,
     false,
     0.222,
     0.0716,
     -1,
     false},
    {"OXIOB4_2904_filters_on",
     8,
     13,
     k2904,
     "MIDI ROUTING",
     false,
     false,
     false,
     true,
     true,
     true,
     6,
     6,
     4,
     4,
     false,
     0.222,
     0.0716,
     -1,
     true},
    {"OXIOB4R2", 10, 13, k294, "MIDI ROUTING", false,  false,  false, true, true, true,
     6,          6,  4,  4,    false,          0.2332, 0.0682, -1,    true},
    {"model13_minimal",
     13,
     13,
     k294,
     "MIDI ROUTING",
     false,
     false,
     false,
     false,
     true,
     false,
     1,
     0,
     0,
     4,
     true,
     0,
     0,
     0.0,
     false},
    {"OXQ_layout11_2600",
     1,
     11,
     k260,
     "MIDI Transformer",
     false,
     true,
     true,
     false,
     false,
     false,
     5,
     4,
     0,
     2,
     true,
     0.212,
     0.075,
     0.665,
     false},
    {"OXQ_layout11_25",
     1,
     11,
     k25,
     "MIDI Transformer",
     false,
     true,
     false,
     false,
     false,
     false,
     5,
     4,
     0,
     2,
     true,
     0.212,
     0.075,
     0.665,
     false},
};

// RoutingPage already brings the test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second fixture base.
class RoutingLayout : public RoutingPage, public ::testing::WithParamInterface<LayoutCase>
{};

TEST_P(RoutingLayout, ChildrenAndPlaces)
{
	const LayoutCase& c = GetParam();
	build(c.model, c.fw, c.layout);
	RoutingPanel& p = panel();

	ASSERT_NE(page->title, nullptr);
	// The title's text is either still pending or already taken over by the label; the pending
	// text wins when it is not empty.
	EXPECT_STREQ(page->title->pendingText[0] ? page->title->pendingText : page->title->getText().data(),
	             c.title);
	EXPECT_EQ(page->oneChannel != nullptr, c.oneChannel);
	EXPECT_EQ(page->inputChannel != nullptr, c.oneChannel);
	EXPECT_EQ(page->outputChannel != nullptr, c.output);
	EXPECT_EQ(page->transpose != nullptr, c.transpose);

	EXPECT_EQ(p.rowLabel[0] != nullptr, c.sendLabels);
	EXPECT_EQ(p.rowLabel[1] != nullptr, c.sendLabels);
	EXPECT_NE(p.rowLabel[2], nullptr); // "TRANSFORM" always
	EXPECT_EQ(p.rowLabel[3] != nullptr, c.resolutionLabel);
	EXPECT_EQ(p.rowLabel[4] != nullptr, c.filterRow);

	EXPECT_EQ(countOf(reinterpret_cast<CView* const*>(p.transformerSwitch), 6), c.transformers);
	EXPECT_EQ(countOf(reinterpret_cast<CView* const*>(p.usbSwitch), 6), c.usbSwitches);
	// A source gets its USB switch, DIN switch and USB wire together, so one expected number
	// serves all three arrays.
	EXPECT_EQ(countOf(reinterpret_cast<CView* const*>(p.dinSwitch), 6), c.usbSwitches);
	EXPECT_EQ(countOf(reinterpret_cast<CView* const*>(p.usbWire), 6), c.usbSwitches);
	EXPECT_EQ(countOf(reinterpret_cast<CView* const*>(p.resolution), 4), c.selectors);
	EXPECT_EQ(countOf(reinterpret_cast<CView* const*>(p.lamp), 4), c.lamps);
	EXPECT_EQ(countOf(reinterpret_cast<CView* const*>(p.filterButton), 4), c.filterRow ? 4 : 0);
	EXPECT_EQ(p.loopSwitch != nullptr, c.loop);
	EXPECT_NE(p.picture, nullptr);
	EXPECT_NE(p.wiring, nullptr);

	// Jack columns: transformer, USB and DIN rows at the column's x.
	const int family = familyOfType(c.model);
	// Family 0 has one jack, family 2 three, an unknown family (negative) none, and the others
	// four. Only these slots are checked by column; the switches after them have places of their
	// own.
	const int jacks = family == 0 ? 1 : family == 2 ? 3 : family < 0 ? 0 : 4;
	for (int k = 0; k < jacks; ++k)
	{
		SCOPED_TRACE(k);
		const double x = c.x0 + c.dx * k;
		EXPECT_NEAR(place(p.transformerSwitch[k]).x, x, 1e-3);
		EXPECT_NEAR(place(p.transformerSwitch[k]).y, 0.62, 1e-3);
		if (p.usbSwitch[k])
		{
			EXPECT_NEAR(place(p.usbSwitch[k]).x, x, 1e-3);
			EXPECT_NEAR(place(p.usbSwitch[k]).y, 0.72, 1e-3);
			EXPECT_NEAR(place(p.dinSwitch[k]).y, 0.84, 1e-3);
			// No report has been applied yet, so no route is known and the wire must stay hidden.
			EXPECT_FALSE(p.usbWire[k]->getCanSee());
		}
		if (p.resolution[k])
		{
			EXPECT_NEAR(place(p.resolution[k]).x, x, 1e-3);
		}
	}
	if (c.loop)
	{
		EXPECT_NEAR(place(p.loopSwitch).x, c.loopX, 1e-3);
		EXPECT_NEAR(place(p.loopSwitch).y, 0.72, 1e-3);
		// The last transformer switch belongs to the loop and shares its x. With 5 switches it is
		// index 4, tagged base + 4; on model 13 the only switch, index 0, takes this role.
		const int n = c.transformers - 1;
		EXPECT_EQ(p.transformerSwitch[n]->getTag(), ControlTag::kSendToTransformer + n);
		EXPECT_NEAR(place(p.transformerSwitch[n]).x, c.loopX, 1e-3);
	}
	for (QVSVG_Button* f : p.filterButton)
		if (f)
		{
			// Buttons on too old a firmware are still built, but take no mouse and carry a text
			// that says why.
			EXPECT_EQ(f->getMouseEnabled(), c.filtersUsable);
			EXPECT_NEAR(place(f).y, 0.515, 1e-3);
			if (!c.filtersUsable)
			{
				EXPECT_STREQ(f->naText, "Must update firmware first!");
			}
		}
	if (page->inputChannel)
	{
		EXPECT_FALSE(page->inputChannel->getMouseEnabled()); // the box starts off
	}
	if (page->transpose)
	{
		// The field starts at 60 before any report; its value is the number divided by 127.
		EXPECT_FLOAT_EQ(page->transpose->getValue(), 60.f / 127.f);
	}
}

// The row's name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Units, RoutingLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// On these units the columns after the jacks are DIN in and USB in, and each lines up with its
// filter button: DIN in with button 2, USB in with button 0.
TEST_F(RoutingPage, FilterColumnsOfTheDINUnits)
{
	struct Case
	{
		int model;
		double x[4];
		double dinIn, usbIn;
	};
	for (const Case& c :
	     {Case{2, {0.67, 0.73, 0.59, 0.765}, 0.59, 0.67}, Case{8, {0.67, 0.73, 0.586, 0.776}, 0.586, 0.67},
	      Case{10, {0.692, 0.73, 0.5825, 0.769}, 0.5825, 0.692}})
	{
		SCOPED_TRACE(c.model);
		build(c.model, k294);
		// The number of jacks, and so the index of the DIN in switch; USB in follows at n + 1. The
		// fourth selector exists only with a fourth jack.
		const int n = c.model == 2 ? 3 : 4;
		for (int j = 0; j < 4; ++j)
			EXPECT_NEAR(place(panel().filterButton[j]).x, c.x[j], 1e-3);
		EXPECT_NEAR(place(panel().usbSwitch[n]).x, c.dinIn, 1e-3);
		EXPECT_NEAR(place(panel().usbSwitch[n + 1]).x, c.usbIn, 1e-3);
		EXPECT_EQ(panel().resolution[3] != nullptr, n == 4);
		// The page must leave the frame before the next build puts another one there, and the
		// pointer is cleared because the view may be gone after this.
		host.frame->removeView(page, true);
		page = nullptr;
	}
}

TEST_F(RoutingPage, StateRequestsOnBuildAndAfterASizeChange)
{
	// Device 1 and jack 2 differ from each other and from 0, so the third and fourth fields of
	// each command prove which index went where.
	oxuf.curDevice.store(1);
	oxuf.curJack.store(2);
	const std::vector<Command> newer{{86, 0, 1, 2, 0}, {97, 0, 1, 2, 0}};
	EXPECT_EQ(build(8, k2701), newer);
	// A new size must ask for the same state again, once, in the same order.
	page->setViewSize(CRect(0, 0, 400, 240), true, true);
	EXPECT_EQ(takeCommands(), newer);
	host.frame->removeView(page, true);

	const std::vector<Command> older{{86, 0, 1, 2, 0}, {88, 0, 1, 2, 0}, {89, 0, 1, 2, 0}, {91, 0, 1, 2, 0}};
	EXPECT_EQ(build(8, k2700), older);
}

TEST_F(RoutingPage, RoutesShowSwitchesAndWires)
{
	build(8, k294);
	// Byte 4 holds the USB routes and byte 5 the DIN routes, one bit per source: 0x21 is sources 0
	// and 5, 0x04 is source 2.
	apply(report(0x86, {{4, 0x21}, {5, 0x04}}));
	for (int k = 0; k < 6; ++k)
	{
		SCOPED_TRACE(k);
		const bool usb = k == 0 || k == 5, din = k == 2;
		EXPECT_EQ(panel().usbSwitch[k]->getValue(), usb ? 1.f : 0.f);
		EXPECT_EQ(panel().usbWire[k]->getCanSee(), usb);
		EXPECT_EQ(panel().dinSwitch[k]->getValue(), din ? 1.f : 0.f);
		EXPECT_EQ(panel().dinWire[k]->getCanSee(), din);
	}
	// Showing a report must not act like a click, or the page would send the unit's own routing
	// back to it.
	EXPECT_TRUE(takeCommands().empty());
	EXPECT_TRUE(editor.reports.empty());
}

TEST_F(RoutingPage, BitsForSourcesTheLayoutLacksAreSkipped)
{
	build(0, k294); // sources 0 and 1; switches for source 0 only
	// Every bit is set although most sources have no switch here, so the handler must pass over
	// null slots. The second report does the same for the transformers and for a selector this
	// unit lacks.
	apply(report(0x86, {{4, 0xFF}, {5, 0xFF}}));
	apply(report(0x90, {{4, 0xFF}, {7, 1}, {9, 9}}));
	EXPECT_EQ(panel().usbSwitch[0]->getValue(), 1.f);
	EXPECT_EQ(panel().transformerSwitch[1]->getValue(), 1.f);
	EXPECT_EQ(panel().transformerSwitch[2], nullptr);
	EXPECT_EQ(panel().loopSwitch->getValue(), 1.f);
	EXPECT_TRUE(takeCommands().empty());
}

TEST_F(RoutingPage, ActivityFlashesLampsAndFilterButtons)
{
	build(8, k294);
	// Bit numbers and lamp numbers do not run in step: 0x22 sets bits 1 and 5, yet of the lamps
	// only lamp 0 may arm. The armed flag shows the flash without waiting for a timer.
	apply(report(0x87, {{4, 0x22}, {5, 0x02}}));
	EXPECT_TRUE(panel().lamp[0]->armed);
	for (int i = 1; i < 4; ++i)
		EXPECT_FALSE(panel().lamp[i]->armed) << i;
	EXPECT_EQ(panel().lamp[0]->colour, CColor(0, 255, 0, 255));
	EXPECT_TRUE(panel().filterButton[2]->flashTimer->armed); // "DIN In Filter"
	EXPECT_FALSE(panel().filterButton[0]->flashTimer->armed);
	host.frame->removeView(page, true);

	build(0, k294); // two lamps: bit 0 belongs to lamp 2, which is absent
	apply(report(0x87, {{4, 0x01}, {5, 0x0F}}));
	EXPECT_FALSE(panel().lamp[0]->armed);
	EXPECT_FALSE(panel().lamp[1]->armed);
	EXPECT_TRUE(takeCommands().empty());
}

TEST_F(RoutingPage, TransformerBitsFrom0x89ReachFiveSwitchesAnd0x90Six)
{
	build(8, k294);
	// 0x3F sets six bits, but from report 0x89 the sixth is ignored and switch 5 stays off. The
	// same byte in report 0x90 then turns on all six.
	apply(report(0x89, {{4, 0x3F}}));
	for (int k = 0; k < 6; ++k)
		EXPECT_EQ(panel().transformerSwitch[k]->getValue(), k < 5 ? 1.f : 0.f) << k;
	apply(report(0x90, {{4, 0x3F}}));
	for (int k = 0; k < 6; ++k)
		EXPECT_EQ(panel().transformerSwitch[k]->getValue(), 1.f) << k;
	apply(report(0x8A, {{4, 1}})); // no loop switch on this unit
	EXPECT_TRUE(takeCommands().empty());
}

TEST_F(RoutingPage, ChannelsOf0x89FollowTheFirmware)
{
	struct Case
	{
		Firmware fw;
		int in, out; // -1: no field
	};
	for (const Case& c : {Case{k2601, 3, 16}, Case{k260, -1, 15}})
	{
		build(0, c.fw);
		apply(report(0x89, {{5, 0x2F}, {6, 1}}));
		if (c.in > 0)
		{
			EXPECT_FLOAT_EQ(page->inputChannel->getValue(), (c.in - 1) / 15.f);
			EXPECT_TRUE(page->inputChannel->getMouseEnabled());
			EXPECT_EQ(page->oneChannel->getValue(), 1.f);
		}
		EXPECT_FLOAT_EQ(page->outputChannel->getValue(), (c.out - 1) / 15.f);
		apply(report(0x88, {{4, 0x03}}));
		// The byte 3 means channel 4 (3/15) on the newer firmware and channel 3 (2/15) on the
		// older.
		EXPECT_FLOAT_EQ(page->outputChannel->getValue(), (c.in > 0 ? 3 : 2) / 15.f);
		EXPECT_TRUE(takeCommands().empty());
		EXPECT_TRUE(editor.reports.empty());
		host.frame->removeView(page, true);
		page = nullptr;
	}
}

TEST_F(RoutingPage, SummaryReportSetsEveryPart)
{
	build(0, k294);
	// Port p's filter mask lies at bytes 20 + 2p and 21 + 2p, low byte first: 0x07 and 0x1C give
	// 0x1C07 for port 0, 0x34 and 0x12 give 0x1234 for port 5. Masks are kept even on this unit,
	// which has no filter buttons.
	auto r = report(
	    0x90,
	    {{4, 0x02}, {5, 0x2F}, {6, 1}, {7, 1}, {8, 72}, {20, 0x07}, {21, 0x1C}, {30, 0x34}, {31, 0x12}});
	apply(r);
	EXPECT_FLOAT_EQ(page->inputChannel->getValue(), 2 / 15.f);
	EXPECT_FLOAT_EQ(page->outputChannel->getValue(), 15 / 15.f);
	EXPECT_TRUE(page->inputChannel->inputEnabled);
	EXPECT_FLOAT_EQ(page->transpose->getValue(), 72 / 127.f);
	EXPECT_EQ(panel().loopSwitch->getValue(), 1.f);
	EXPECT_EQ(panel().transformerSwitch[1]->getValue(), 1.f);
	EXPECT_EQ(panel().filterMask[0], 0x1C07u);
	EXPECT_EQ(panel().filterMask[5], 0x1234u);

	// With byte 6 at 0 the one-channel mode ends, and the input field must lose both its enabled
	// state and the mouse.
	apply(report(0x90, {{6, 0}}));
	EXPECT_FALSE(page->inputChannel->inputEnabled);
	EXPECT_FALSE(page->inputChannel->getMouseEnabled());
	EXPECT_TRUE(takeCommands().empty());
}

TEST_F(RoutingPage, ResolutionLevelsAndTheirTips)
{
	build(8, k294);
	// Bytes 9 to 12 are the levels of selectors 0 to 3. Levels 0, 2 and 3 read 50, 250 and 500
	// values; 7 has no word, so that selector keeps the 125 it showed before.
	apply(report(0x90, {{9, 3}, {10, 0}, {11, 7}, {12, 2}}));
	ResolutionSelector** sel = panel().resolution;
	EXPECT_EQ(sel[0]->level, 3);
	EXPECT_STREQ(sel[0]->offText, "500 values / second");
	EXPECT_STREQ(sel[1]->offText, "50 values / second");
	EXPECT_EQ(sel[2]->level, 7); // stored, no word, the tip kept
	EXPECT_EQ(ResolutionSelector::levelWord(7), nullptr);
	EXPECT_STREQ(sel[2]->offText, "125 values / second");
	EXPECT_STREQ(sel[3]->offText, "250 values / second");
	EXPECT_TRUE(takeCommands().empty());
}

// "Loop USB MIDI" of the USB-only units, drawn on a page that opens before
// the store has built its drawing, stays dirty, so that the window paints it
// once the drawing is there: half white while off, white once the unit turns
// it on. The window paints only what the frame marks invalid.
TEST_F(RoutingPage, TheLoopSwitchComesBackOnceItsArtworkIsBuilt)
{
	for (int model : {0, 3})
	{
		SCOPED_TRACE(model);
		SVGPathView fresh(CRect(0, 0, 1, 1), 1.f);
		setUnit(model, 13, k294);
		page = new OXC_Routing(CRect(0, 0, kWidth, kHeight), 1.f, &editor, nullptr);
		// The empty store must be in place before addView, since the children come into being when
		// the page is attached. That is why build() is not used here.
		page->artwork = &fresh;
		host.frame->addView(page);
		Use_LoopBack* loop = panel().loopSwitch;
		ASSERT_NE(loop, nullptr);
		// The first paint finds no drawing and only requests it; the switch has to remain dirty
		// for the later paint to reach it.
		ASSERT_TRUE(host.paint());
		EXPECT_TRUE(fresh.mSVG_LOOP.isRequested());

		// Pixels of the face in the grey of white at this alpha over the
		// page's grey, within a step of rounding and smoothing.
		const auto count = [&](CBitmap* image, double alpha) {
			// Blends white over grey 83: alpha 0.5 gives 169, alpha 1 gives 255. A tolerance of 4
			// keeps the two well apart.
			const int want = int(83 + (255 - 83) * alpha);
			const CRect face = loop->getViewSize();
			int n = 0;
			for (int x = int(face.left); x < int(face.right); ++x)
				for (int y = int(face.top); y < int(face.bottom); ++y)
				{
					const CColor px = toolkit_test::pixelAt(image, x, y);
					n += std::abs(px.red - want) <= 4 && std::abs(px.green - want) <= 4 &&
					     std::abs(px.blue - want) <= 4;
				}
			return n;
		};
		// Serves only to build the paths; nothing is read from its pixels.
		auto context = COffscreenContext::create(CPoint(4, 4));
		fresh.mSVG_LOOP.buildGuarded(context);
		CBitmap* image = host.paint();
		ASSERT_TRUE(image);
		EXPECT_GT(count(image, 0.5), 20) << "off: half white";
		EXPECT_EQ(count(image, 1.0), 0);

		// The report itself must mark the switch invalid, or the next paint would leave it half
		// white.
		apply(report(0x8A, {{4, 1}}));
		image = host.paint();
		EXPECT_GT(count(image, 1.0), 20) << "on: white";
		// The page points to this round's store, so it has to go before the store leaves scope at
		// the end of the loop body.
		host.frame->removeView(page, true);
		page = nullptr;
		// Empties the list, so that what this page sent is not counted for the next model.
		takeCommands();
	}
}

TEST_F(RoutingPage, ReportsBeforeTheChildrenChangeNothing)
{
	setUnit(8, 13, k294);
	// Never added to a frame, so it has no children, and a report with every USB route set must
	// return without touching them. With no frame to take it over, owned() releases it.
	auto detached = owned(new OXC_Routing(CRect(0, 0, 100, 100), 1.f, &editor, nullptr));
	const auto r = report(0x86, {{4, 0xFF}});
	detached->handleReport(ReportCode::ServedReport(r));
	EXPECT_TRUE(takeCommands().empty());
}

} // namespace
