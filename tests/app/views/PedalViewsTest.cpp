// The pedal view's setters and read-out places, the pedal-kind picker's
// hits, hover and colours, and the level bar's hit bar and fade.

#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/VertInd.h"

#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"

#include "tests/app/views/ViewsTestSupport.h"

#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace VSTGUI;
using namespace toolkit_test;
using views_test::buildAll;

namespace {

// Units open and every artwork built, for pedal views on a light panel.
struct PanelPedals
{
	PanelPedals()
	{
		oxuf.numOpened = 4;
		buildAll(store);
	}
	~PanelPedals() { oxuf.numOpened = 0; }
	static constexpr CColor kPanel{220, 220, 220, 255};
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
};

// A pedal view of that kind, drawing, on a panel-coloured frame of 240 x 140
// times the scale, 5 pixels in.
Ped* pedOnPanel(HeadlessFrame& host, SVGPathView& store, float scale, CColor panel, int kind)
{
	auto* ped = new Ped(CRect(5 * scale, 5 * scale, 235 * scale, 135 * scale), scale);
	ped->artwork = &store;
	ped->backColour = panel;
	ped->pedalType = static_cast<uint8_t>(kind);
	ped->drawingEnabled = true;
	host.frame->addView(ped);
	return ped;
}

TEST(PedalView, Setters)
{
	Ped ped(CRect(0, 0, 100, 100), 1.f);
	struct Pos
	{
		float a, b, p0, p1;
		bool dirty;
	} positions[] = {
	    {1.7f, 2.0f, 1.f, 2.f, true},  // a limited to 1, b not
	    {-1.f, -1.f, 1.f, 2.f, false}, // -1 leaves both
	    {0.25f, -3.f, 0.25f, 2.f, true},
	    {NAN, 0.5f, 0.25f, 0.5f, true}, // a non-finite value is dropped
	};
	ped.drawn = true;
	for (const Pos& p : positions)
	{
		ped.QVView::setDirty(false);
		ped.setPos(p.a, p.b);
		EXPECT_EQ(ped.positions[0], p.p0) << p.a;
		EXPECT_EQ(ped.positions[1], p.p1) << p.b;
		EXPECT_EQ(ped.isDirty(), p.dirty) << p.a;
	}
	ped.canSee = false;
	ped.setPos(0.9f, 0.9f);
	EXPECT_EQ(ped.positions[0], 0.25f);
	ped.canSee = true;

	ped.setPosition(2, 1.5f);
	EXPECT_EQ(ped.positions[2], 1.f);
	ped.setPosition(3, 0.5f); // outside 0..2: ignored
	ped.setPosition(255, 0.5f);
	EXPECT_EQ(ped.positions[2], 1.f);

	ped.setReadOut(1, 0, true);
	EXPECT_STREQ(ped.readOuts[0], "ON");
	EXPECT_STREQ(ped.readOuts[1], "OFF");
	ped.setReadOut(-1, 5, false);
	EXPECT_STREQ(ped.readOuts[0], "ON");
	EXPECT_STREQ(ped.readOuts[1], "5");
	ped.drawing = true;
	ped.setReadOut(7, 7, false); // dropped while drawing
	ped.setReadOutSlot(4, 127, false);
	ped.drawing = false;
	EXPECT_STREQ(ped.readOuts[0], "ON");
	EXPECT_STREQ(ped.readOuts[4], "127");
	ped.setReadOutSlot(6, 1, false); // outside 0..5: ignored
	ped.setReadOutSlot(-1, 1, false);
	EXPECT_STREQ(ped.readOuts[5], "");
}

TEST(PedalView, NotDrawnStaysDirty)
{
	Ped ped(CRect(0, 0, 100, 100), 1.f);
	ped.setDirty(false);
	EXPECT_TRUE(ped.isDirty());
	ped.drawn = true;
	ped.setDirty(false);
	EXPECT_FALSE(ped.isDirty());
}

TEST(PedalView, ReadOutPlaces)
{
	struct Case
	{
		const char* name;
		int kind;
		bool linked;
		const char* texts[6];
		std::vector<std::pair<std::string, CPoint>> places;
	} cases[] = {
	    {"footswitch, both outputs with two read-outs",
	     3,
	     false,
	     {"1", "2", "", "3", "4", ""},
	     {{"1", {13, 70}}, {"3", {33, 70}}, {"2", {67, 70}}, {"4", {87, 70}}}},
	    {"footswitch, one read-out each",
	     3,
	     false,
	     {"1", "2", "", "", "", ""},
	     {{"1", {23, 70}}, {"2", {77, 70}}}},
	    {"linked footswitch: one in the middle", 3, true, {"1", "2", "", "", "", ""}, {{"1", {50, 70}}}},
	    {"dual-button as the footswitch",
	     8,
	     false,
	     {"1", "2", "", "", "", ""},
	     {{"1", {23, 70}}, {"2", {77, 70}}}},
	    {"expression: no second output", 0, false, {"9", "2", "", "", "", ""}, {{"9", {33, 71}}}},
	    {"empty read-out: the level's value, no second",
	     0,
	     false,
	     {"", "", "", "x", "", ""},
	     {{"64", {33, 71}}}},
	    {"three-button with its third output",
	     6,
	     false,
	     {"1", "2", "3", "", "", ""},
	     {{"1", {15, 74}}, {"2", {50, 74}}, {"3", {85, 74}}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Ped ped(CRect(0, 0, 100, 100), 1.f);
		ped.pedalType = static_cast<uint8_t>(c.kind);
		ped.linkedSwitches = c.linked;
		ped.showOutput[2] = true;
		ped.levels[0] = 0.5f;
		for (int i = 0; i < 6; ++i)
			std::snprintf(ped.readOuts[i], Ped::kTextSize, "%s", c.texts[i]);
		Ped::Place out[Ped::kReadOuts];
		char numbers[3][Ped::kTextSize];
		const int n = ped.readOutPlaces(CRect(0, 0, 100, 100), out, numbers);
		ASSERT_EQ(n, static_cast<int>(c.places.size()));
		for (int i = 0; i < n; ++i)
		{
			EXPECT_EQ(out[i].text, c.places[i].first);
			EXPECT_NEAR(out[i].centre.x, c.places[i].second.x, 1e-9);
			EXPECT_NEAR(out[i].centre.y, c.places[i].second.y, 1e-9);
		}
	}
}

TEST(PedalView, UnbuiltSetSkipsTheReadOutsAndDrawsAgain)
{
	oxuf.numOpened = 4;
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	HeadlessFrame host(220, 160);
	auto* ped = new Ped(CRect(0, 0, 200, 140), 1.f);
	ped->artwork = &store;
	ped->pedalType = DrawPedals::kThreeButton;
	host.frame->addView(ped);

	host.render(); // not enabled yet: nothing drawn
	EXPECT_FALSE(ped->drawn);
	ped->drawingEnabled = true;
	host.render(); // the set's parts are not built
	EXPECT_FALSE(ped->drawn);
	EXPECT_TRUE(ped->isDirty());

	buildAll(store);
	host.render();
	EXPECT_TRUE(ped->drawn);
	host.render(); // the draw that completed began while not drawn: once more
	EXPECT_FALSE(ped->isDirty());
	oxuf.numOpened = 0;
}

// The read-out's plate lies on the panel, clear of every pixel of the
// pedal (the hi-hat's post and plate), at its widest ("127") and with the
// pedal up or down, at the window's smallest and largest scale.
TEST(PedalView, HiHatReadOutStandsClearOfThePedal)
{
	PanelPedals panelPedals;
	SVGPathView& store = panelPedals.store;
	const CColor panel = PanelPedals::kPanel;
	for (const float scale : {1.f, 2.f})
		for (const float down : {0.f, 1.f})
		{
			SCOPED_TRACE(testing::Message() << "scale " << scale << ", pedal " << down);
			HeadlessFrame host(240 * scale, 140 * scale, panel);
			Ped* ped = pedOnPanel(host, store, scale, panel, DrawPedals::kHiHat);
			ped->levels[0] = 1.f;
			ped->positions[0] = down;
			host.render();
			ASSERT_EQ(ped->shownParts().size(), 1u);
			const ShownParts::Part plate = ped->shownParts()[0];
			ASSERT_EQ(plate.text, "127");
			// The same pedal without its read-out: under the plate and a pixel
			// around it, only the panel.
			ped->font = nullptr;
			ped->setDirty(true);
			SharedPointer<CBitmap> bare = host.render();
			const CRect around = CRect(plate.box).extend(2, 2);
			CRect inside = around;
			EXPECT_EQ(inside.bound(ped->getViewSize()), around) << "plate off the panel";
			int touched = 0;
			for (int y = static_cast<int>(around.top); y < around.bottom; ++y)
				for (int x = static_cast<int>(around.left); x < around.right; ++x)
					touched += pixelAt(bare, x, y) != panel;
			EXPECT_EQ(touched, 0) << "pedal pixels under the plate";
		}
}

// Only the hi-hat's read-out, beside the pedal on the light panel, sits on a
// dark plate; every other pedal's read-outs are amber straight on the
// pedal. A plate darkens the pixels around the number; amber ink never
// lowers the red of what lies under it.
TEST(PedalView, OnlyTheHiHatReadOutHasADarkPlate)
{
	PanelPedals panelPedals;
	SVGPathView& store = panelPedals.store;
	const CColor panel = PanelPedals::kPanel;
	for (const float scale : {1.f, 2.f})
		for (int kind = DrawPedals::kExpression; kind <= DrawPedals::kDualButton; ++kind)
		{
			SCOPED_TRACE(testing::Message() << "scale " << scale << ", kind " << kind);
			HeadlessFrame host(240 * scale, 140 * scale, panel);
			Ped* ped = pedOnPanel(host, store, scale, panel, kind);
			for (bool& shown : ped->showOutput)
				shown = true;
			for (float& level : ped->levels)
				level = 1.f;
			SharedPointer<CBitmap> withReadOuts = host.render();
			const std::vector<ShownParts::Part> parts = ped->shownParts();
			ASSERT_FALSE(parts.empty());
			ped->font = nullptr;
			ped->setDirty(true);
			SharedPointer<CBitmap> bare = host.render();
			int darkened = 0;
			for (const ShownParts::Part& part : parts)
				for (int y = static_cast<int>(std::ceil(part.box.top)); y < std::floor(part.box.bottom); ++y)
					for (int x = static_cast<int>(std::ceil(part.box.left)); x < std::floor(part.box.right);
					     ++x)
						darkened += pixelAt(withReadOuts, x, y).red + 30 < pixelAt(bare, x, y).red;
			if (kind == DrawPedals::kHiHat)
				EXPECT_GT(darkened, 0) << "the hi-hat's read-out lost its plate";
			else
				EXPECT_EQ(darkened, 0) << "a plate under a read-out on the pedal";
		}
}

// The view keeps its picture on the target's own pixels, at the target's
// scale, and copies it pixel for pixel: every pixel the view covers whole
// shows its colour and every pixel outside keeps the panel's, even where its
// edges fall between pixels (a picture shifted or scaled when copied smears
// its edges into the pixels beside them).
TEST(PedalView, KeptPictureLiesOnTheTargetsPixels)
{
	PanelPedals panelPedals;
	const CColor back{20, 40, 60, 255};
	struct Case
	{
		double scale;
		CRect view;
	};
	// One view through them all, as a host moves it and changes the
	// window's scale: each row after the first changes its place or the
	// target's scale alone.
	const Case cases[] = {
	    {1, CRect(10.5, 10.5, 100, 100)},     {2, CRect(10.5, 10.5, 100, 100)},
	    {2, CRect(10.3, 11.7, 99.25, 98.6)},  {1, CRect(10.3, 11.7, 99.25, 98.6)},
	    {1, CRect(10.25, 11.75, 99.5, 98.3)}, {1, CRect(10, 11, 99, 98)},
	};
	Ped ped(cases[0].view, 1.f);
	ped.backColour = back;
	ped.drawingEnabled = true;
	ped.pedalType = DrawPedals::kDualButton + 1; // no pedal: the background alone
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", view " << c.view.left << ","
		                                << c.view.top << " " << c.view.right << "," << c.view.bottom);
		ped.setViewSize(c.view);
		auto target = COffscreenContext::create(CPoint(120, 120), c.scale);
		ASSERT_TRUE(target);
		target->beginDraw();
		target->setFillColor(PanelPedals::kPanel);
		target->drawRect(CRect(0, 0, 120, 120), kDrawFilled);
		// Twice: the second copies the kept picture without drawing it again.
		for (int i = 0; i < 2; ++i)
			ped.drawImage(target);
		target->endDraw();
		const double s = c.scale;
		const int size = static_cast<int>(120 * s);
		auto expect = [&](int x, int y) {
			auto inside = [&](int p, double lo, double hi) {
				return p >= std::ceil(s * lo) && p + 1 <= std::floor(s * hi);
			};
			auto outside = [&](int p, double lo, double hi) {
				return p + 1 <= std::floor(s * lo) || p >= std::ceil(s * hi);
			};
			const CColor seen = pixelAt(target->getBitmap(), x, y);
			if (inside(x, c.view.left, c.view.right) && inside(y, c.view.top, c.view.bottom))
			{
				EXPECT_EQ(seen, back) << "at " << x << "," << y;
			}
			else if (outside(x, c.view.left, c.view.right) || outside(y, c.view.top, c.view.bottom))
			{
				EXPECT_EQ(seen, PanelPedals::kPanel) << "at " << x << "," << y;
			}
		};
		for (int i = 0; i < size; ++i)
		{
			expect(i, size / 2);
			expect(size / 2, i);
		}
	}
}

// The window's picture after a run of changes, each painted through the
// frame's invalid rects only, equals a fresh view's drawing of the last
// state; a move repaints the moving pieces and a new level its read-out,
// never the whole pedal.
TEST(PedalView, ChangesRepaintOnlyWhatMoved)
{
	PanelPedals panelPedals;
	SVGPathView& store = panelPedals.store;
	const CColor panel = PanelPedals::kPanel;
	struct Step
	{
		const char* name;
		std::function<void(Ped&)> change;
		bool partial;             // a move: the moving pieces repainted
		bool readOutOnly = false; // the read-outs alone repainted
	};
	const Step steps[] = {
	    {"pressed part way", [](Ped& p) { p.setPosition(0, 0.4f); }, true},
	    {"pressed down", [](Ped& p) { p.setPos(1.f, 1.f); }, true},
	    {"a new level",
	     [](Ped& p) {
		     p.levels[0] = 0.5f;
		     p.setDirty(true);
	     },
	     true, true},
	    {"a read-out set", [](Ped& p) { p.setReadOutSlot(1, 99, false); }, true, true},
	    {"moved and a level at once",
	     [](Ped& p) {
		     p.levels[0] = 0.25f;
		     p.setPos(0.1f, 0.f);
	     },
	     true},
	    {"released", [](Ped& p) { p.setPos(0.f, 0.f); }, true},
	    {"a new panel colour",
	     [](Ped& p) {
		     p.backColour = CColor(200, 210, 230, 255);
		     p.setDirty(true);
	     },
	     false},
	    {"pressed after the colour", [](Ped& p) { p.setPosition(0, 0.8f); }, true},
	    {"moved within the panel",
	     [](Ped& p) {
		     p.setViewSize(CRect(0, 0, 220, 120));
		     p.setPosition(0, 0.5f);
	     },
	     false},
	    {"pressed after the move", [](Ped& p) { p.setPosition(0, 0.f); }, true},
	};
	for (int kind = DrawPedals::kExpression; kind <= DrawPedals::kDualButton; ++kind)
	{
		SCOPED_TRACE(testing::Message() << "kind " << kind);
		HeadlessFrame window(240, 140, panel);
		Ped* ped = pedOnPanel(window, store, 1.f, panel, kind);
		for (bool& shown : ped->showOutput)
			shown = true;
		window.paint();
		window.paint(); // the first drawing may ask for one more
		for (const Step& step : steps)
		{
			SCOPED_TRACE(step.name);
			const CRect before = ped->getViewSize();
			step.change(*ped);
			window.frame->idle();
			const std::vector<CRect> rects = window.frame->takeInvalidRects();
			// The pixels repainted, against the pedal's.
			std::vector<bool> repainted(240 * 140);
			for (const CRect& r : rects)
			{
				CRect inside = r;
				EXPECT_EQ(inside.bound(QVDrawTools::combineRects(before, ped->getViewSize())), r)
				    << "repainted outside the pedal";
				for (int y = static_cast<int>(r.top); y < r.bottom; ++y)
					for (int x = static_cast<int>(r.left); x < r.right; ++x)
						repainted[y * 240 + x] = true;
				window.frame->invalidRect(r);
			}
			const double area = static_cast<double>(std::count(repainted.begin(), repainted.end(), true));
			const CRect v = ped->getViewSize();
			// The expression pedal's treadle and the encoder's knob with the
			// read-outs on it span about the whole pedal, the sets' buttons too.
			const bool smallPieces = kind >= DrawPedals::kSustain && kind <= DrawPedals::kRibbon;
			if (step.readOutOnly || (step.partial && smallPieces))
			{
				EXPECT_LT(area, (step.readOutOnly ? 0.2 : 0.9) * v.getWidth() * v.getHeight())
				    << "the whole pedal repainted";
			}
			CBitmap* shown = window.paint();

			HeadlessFrame fresh(240, 140, panel);
			Ped* same = pedOnPanel(fresh, store, 1.f, panel, kind);
			same->setViewSize(ped->getViewSize());
			same->backColour = ped->backColour;
			std::copy(std::begin(ped->showOutput), std::end(ped->showOutput), same->showOutput);
			std::copy(std::begin(ped->levels), std::end(ped->levels), same->levels);
			std::copy(std::begin(ped->positions), std::end(ped->positions), same->positions);
			std::memcpy(same->readOuts, ped->readOuts, sizeof ped->readOuts);
			same->knobFrame = ped->knobFrame;
			same->lastKnobValue = ped->lastKnobValue;
			SharedPointer<CBitmap> expected = fresh.render();
			if (kind == DrawPedals::kEncoder)
				continue; // its knob drawing swaps with each draw of a new value
			// The image cache's copies may differ from a drawing by one step
			// of a channel; a part left unpainted differs by far more.
			int differing = 0;
			for (int y = 0; y < 140; ++y)
				for (int x = 0; x < 240; ++x)
				{
					const CColor a = pixelAt(shown, x, y), b = pixelAt(expected, x, y);
					differing += std::abs(a.red - b.red) > 3 || std::abs(a.green - b.green) > 3 ||
					             std::abs(a.blue - b.blue) > 3 || a.alpha != b.alpha;
				}
			EXPECT_EQ(differing, 0);
		}
	}
}

class Picker : public ::testing::Test
{
protected:
	void SetUp() override
	{
		buildAll(store);
		picker = new PedSelector(CRect(0, 0, 400, 100), &listener, 10, 1.f);
		picker->artwork = &store;
		host.frame->addView(picker);
		host.render();
	}

	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	HeadlessFrame host{420, 120};
	RecordingListener listener;
	PedSelector* picker = nullptr;
};

TEST_F(Picker, TilesHitsAndAClickBetweenThemReportsAgain)
{
	// The tiles share the top-centred 0.65 of the width.
	EXPECT_EQ(picker->hitBoxes[0], CRect(70, 0, 135, 100));
	EXPECT_EQ(picker->hitBoxes[3], CRect(265, 0, 330, 100));
	views_test::click(host, CPoint(200, 50)); // tile 2
	views_test::click(host, CPoint(20, 50));  // outside the tiles
	views_test::click(host, CPoint(300, 50)); // tile 3
	ASSERT_EQ(listener.reports.size(), 3u);
	EXPECT_FLOAT_EQ(listener.reports[0].value, 2 / 127.f);
	EXPECT_FLOAT_EQ(listener.reports[1].value, 2 / 127.f);
	EXPECT_FLOAT_EQ(listener.reports[2].value, 3 / 127.f);
	EXPECT_EQ(listener.reports[0].tag, 10);
}

TEST_F(Picker, HoverAndColours)
{
	picker->setValue(2 / 127.f);
	EXPECT_EQ(picker->highlightOf(2), CColor(255, 0, 0, 153));
	EXPECT_EQ(picker->highlightOf(1), CColor(255, 255, 255, 0));
	host.move(CPoint(100, 50), 0);
	EXPECT_EQ(picker->hoverIndex, 0);
	EXPECT_EQ(picker->highlightOf(0), CColor(255, 51, 51, 204));
	host.move(CPoint(200, 50), 0);
	EXPECT_EQ(picker->highlightOf(2), CColor(255, 0, 0, 234)); // deeper on the chosen kind
	host.move(CPoint(20, 50), 0);                              // the margin keeps the last tile
	EXPECT_EQ(picker->hoverIndex, 2);
	host.move(CPoint(415, 115), 0); // out of the view
	EXPECT_EQ(picker->hoverIndex, -1);
	picker->setValue(5 / 127.f); // beyond the four kinds: no tile
	for (int k = 0; k < PedSelector::kTiles; ++k)
		EXPECT_EQ(picker->highlightOf(k).alpha, 0);
}

TEST(LevelBar, HitStepChoice)
{
	struct Case
	{
		float hit, threshold;
		double fade;
		int step;
	} cases[] = {
	    {1.0f, 0.5f, 1.0, 63}, // full red
	    {0.5f, 0.5f, 1.0, -1}, // at the threshold: nothing
	    {1.0f, 1.0f, 1.0, -1}, // nothing can pass a threshold of 1
	    {0.0f, 0.0f, 1.0, -1}, // no hit
	    {0.9f, 0.2f, 0.0, -1}, // faded out
	    {0.6f, 0.2f, 0.5, 31}, // half-way: (0.4 / 0.8) x 63
	};
	for (const Case& c : cases)
	{
		VertInd bar(CRect(0, 0, 10, 100), 1.f);
		bar.hihatValue = c.hit;
		bar.hihatThreshold = c.threshold;
		bar.QVMeterTimer::level = c.fade;
		EXPECT_EQ(bar.hitStep(), c.step) << c.hit << " over " << c.threshold;
	}
	EXPECT_EQ(VertInd::stepColour(63), CColor(255, 0, 0, 255));
	EXPECT_EQ(VertInd::stepColour(0), CColor(255, 255, 0, 255));
}

TEST(LevelBar, HitFadesInThirteenTicks)
{
	HeadlessFrame host(40, 120);
	auto* bar = new VertInd(CRect(0, 0, 10, 100), 1.f);
	host.frame->addView(bar);
	bar->setHihatThreshold(0.5f);
	bar->setHihatMeter(1.f);
	host.render(); // the draw restarts the timer
	host.loop.advance(20);
	EXPECT_NEAR(bar->QVMeterTimer::level, 0.92, 1e-9);
	host.loop.advance(11 * 120);
	EXPECT_GT(bar->QVMeterTimer::level, 0.0);
	host.loop.advance(120);
	EXPECT_EQ(bar->QVMeterTimer::level, 0.0);
	EXPECT_EQ(bar->hitStep(), -1);

	// A new hit restarts the fade at full strength.
	bar->setHihatMeter(0.75f);
	host.render();
	EXPECT_EQ(bar->QVMeterTimer::level, 1.0);
	EXPECT_EQ(bar->hitStep(), 31);
}

TEST(LevelBar, LevelsAndNonFiniteInput)
{
	VertInd bar(CRect(0, 0, 10, 100), 1.f);
	bar.setLevels(0.2f, 0.4f, 0.6f);
	EXPECT_EQ(bar.level, 0.6f);
	bar.setLevels(NAN, 0.4f, 0.1f);
	bar.setLevel(INFINITY);
	bar.setHihatThreshold(NAN);
	EXPECT_EQ(bar.level, 0.6f);
	EXPECT_EQ(bar.smoothingLevels[0], 0.2f);
	EXPECT_EQ(bar.hihatThreshold, 0.f);
}

} // namespace
