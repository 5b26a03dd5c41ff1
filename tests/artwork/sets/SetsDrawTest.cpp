// drawSet of the three composed pedal sets with spy pieces that record
// every draw: the cells, the order of the pieces, the cap's offset, the
// pressed pedal's drop, where the caller's arguments go and how a piece
// that cannot draw ends the set.

#include "artwork/SVGPathView.h"
#include "artwork/sets/MARSHALL_COMPLETE.h"
#include "artwork/sets/SVG_NORD_TRIPLE_COMPLETE.h"
#include "artwork/sets/TRIPLE_BUTTON_SWITCH_COMPLETE.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

struct Draw
{
	std::string piece;
	CRect dest;
	int align;
	CColor colour;
	bool stroke;
	int colourMode;
	CRect src;
	float rotation;
	CPoint centre;
	float dim;
};

// A built piece that draws nothing but writes down how it was asked to
// draw; the base reports a fixed rectangle D as where it landed.
class SpyPiece : public QVPathContainer
{
public:
	SpyPiece(std::string name, std::vector<Draw>& log, int& failAt)
	    : name(std::move(name)), log(log), failAt(failAt)
	{}

	void buildPaths(CDrawContext*) override {}
	bool ready() override { return true; }
	bool draw(CDrawContext*, CRect dest, int align, CColor colour, bool stroke, int colourMode, CRect src,
	          float rotation, CPoint centre, float dim, CRect* drawn) override
	{
		log.push_back({name, dest, align, colour, stroke, colourMode, src, rotation, centre, dim});
		if (drawn)
			*drawn = landed;
		return int(log.size()) - 1 != failAt;
	}

	CRect landed;

private:
	std::string name;
	std::vector<Draw>& log;
	int& failAt;
};

// Where the base lands: W 1000, H 100, so the cells are easy to work out.
const CRect kD(0, 0, 1000, 100);
// What the caller passes: everything differs from what the pieces get.
const CRect kDest(5, 5, 55, 45);
const CRect kSrc(1, 2, 3, 4);
const CColor kTint(10, 20, 30, 200);

struct Rig
{
	std::vector<Draw> log;
	int failAt = -1;
	SpyPiece base{"base", log, failAt}, second{"second", log, failAt}, third{"third", log, failAt};
	std::unique_ptr<QVPathContainerSet> set;
	float* states = nullptr;

	template <class Set>
	void make()
	{
		auto s = std::make_unique<Set>();
		for (SpyPiece* p : {&base, &second, &third})
			s->addPart(p);
		s->base = &base;
		s->second = &second;
		s->third = &third;
		states = s->switchState;
		set = std::move(s);
		base.landed = kD;
	}

	bool draw(CRect* drawn = nullptr)
	{
		return set->draw(nullptr, kDest, 3, kTint, true, 1, kSrc, 12.f, CPoint(7, 8), 0.8f, drawn);
	}
};

// Cells are given left to right; the draw order and the state each cell
// shows are what the set must follow.
struct SetCase
{
	const char* name;
	std::function<void(Rig&)> make;
	int switches;
	std::vector<int> order;   // state index of each cell, in draw order
	std::vector<CRect> cells; // by state index, at rest
	double capShift;          // footswitches: cap moved across by this part of the cell's width
};

const SetCase kCases[] = {
    {"TripleButton",
     [](Rig& r) { r.make<TRIPLE_BUTTON_SWITCH_COMPLETE>(); },
     3,
     {1, 0, 2},
     // S = D scaled by 0.29 about its centre: (355, 35.5, 645, 64.5); the
     // centre cell moved by (-16, -18), the others by -330 and +330 more.
     {CRect(9, 17.5, 299, 46.5), CRect(339, 17.5, 629, 46.5), CRect(669, 17.5, 959, 46.5)},
     0.053},
    {"Marshall",
     [](Rig& r) { r.make<MARSHALL_COMPLETE>(); },
     2,
     {0, 1},
     {CRect(25, 17.5, 315, 46.5), CRect(635, 17.5, 925, 46.5)},
     0.08},
    // C = D scaled by 0.64 about its centre, 5 lower: (180, 23, 820, 87);
    // the others 310 left and right of it.
    {"PianoPedals",
     [](Rig& r) { r.make<SVG_NORD_TRIPLE_COMPLETE>(); },
     3,
     {1, 0, 2},
     {CRect(-130, 23, 510, 87), CRect(180, 23, 820, 87), CRect(490, 23, 1130, 87)},
     0},
};

void expectRect(const CRect& got, const CRect& want, const std::string& what)
{
	EXPECT_NEAR(got.left, want.left, 1e-9) << what;
	EXPECT_NEAR(got.top, want.top, 1e-9) << what;
	EXPECT_NEAR(got.right, want.right, 1e-9) << what;
	EXPECT_NEAR(got.bottom, want.bottom, 1e-9) << what;
}

// Every piece but the base: own frame, bottom-aligned, own colours, nothing
// of the caller's tint, rotation or dimming.
void expectPieceArguments(const Draw& d)
{
	EXPECT_EQ(d.align, 10);
	EXPECT_EQ(d.colour, CColor(255, 255, 255, 0));
	EXPECT_FALSE(d.stroke);
	EXPECT_EQ(d.colourMode, 0);
	EXPECT_EQ(d.src, CRect());
	EXPECT_EQ(d.rotation, 0.f);
	EXPECT_EQ(d.centre, CPoint(0, 0));
	EXPECT_EQ(d.dim, 0.f);
}

TEST(ArtworkSetsDraw, EveryStatePlacesEveryPieceFromWhereTheBaseLanded)
{
	for (const SetCase& c : kCases)
		for (float s : {0.f, 0.5f, 0.51f, 1.f})
		{
			SCOPED_TRACE(std::string(c.name) + " state " + std::to_string(s));
			Rig rig;
			c.make(rig);
			for (int i = 0; i < c.switches; ++i)
				rig.states[i] = s;
			CRect drawn;
			ASSERT_TRUE(rig.draw(&drawn));
			expectRect(drawn, kD, "drawn");

			const bool pedals = c.capShift == 0;
			const size_t perCell = pedals ? 1 : 2;
			ASSERT_EQ(rig.log.size(), 1 + perCell * c.order.size());
			const Draw& base = rig.log[0];
			EXPECT_EQ(base.piece, "base");
			EXPECT_EQ(base.dest, kDest);
			EXPECT_EQ(base.align, 3);
			EXPECT_EQ(base.colour, kTint);
			EXPECT_TRUE(base.stroke);
			EXPECT_EQ(base.colourMode, 1);
			EXPECT_EQ(base.src, kSrc);
			EXPECT_EQ(base.rotation, 12.f);
			EXPECT_EQ(base.centre, CPoint(7, 8));
			EXPECT_FLOAT_EQ(base.dim, 0.8f);

			for (size_t k = 0; k < c.order.size(); ++k)
			{
				const CRect cell = c.cells[size_t(c.order[k])];
				const std::string where = "cell " + std::to_string(k);
				if (pedals)
				{
					// Down only above half-way, then 0.02 of the cell's height lower.
					const Draw& d = rig.log[1 + k];
					const bool down = s > 0.5f;
					EXPECT_EQ(d.piece, down ? "third" : "second") << where;
					CRect want = cell;
					if (down)
						want.offset(0, 0.02 * 64);
					expectRect(d.dest, want, where);
					expectPieceArguments(d);
					continue;
				}
				const Draw& body = rig.log[1 + 2 * k];
				const Draw& cap = rig.log[2 + 2 * k];
				EXPECT_EQ(body.piece, "second") << where;
				EXPECT_EQ(cap.piece, "third") << where;
				expectRect(body.dest, cell, where);
				// The cap: the cell scaled by 0.4 (116 x 11.6), moved across over
				// the cap seat and down from 0.53 of the height up by 0.2 s.
				const CPoint mid = cell.getCenter();
				const double dx = c.capShift * 290, dy = (0.2 * s - 0.53) * 29;
				expectRect(cap.dest,
				           CRect(mid.x - 58 + dx, mid.y - 5.8 + dy, mid.x + 58 + dx, mid.y + 5.8 + dy),
				           where + " cap");
				expectPieceArguments(body);
				expectPieceArguments(cap);
			}
		}
}

TEST(ArtworkSetsDraw, HalfWayStateDrawsTheCapHalfWayDown)
{
	Rig rig;
	rig.make<MARSHALL_COMPLETE>();
	const auto capTop = [&](float s) {
		rig.log.clear();
		rig.states[0] = s;
		rig.draw();
		return rig.log[2].dest.top;
	};
	const double rest = capTop(0), half = capTop(0.5f), pressed = capTop(1);
	EXPECT_NEAR(half - rest, 0.1 * 29, 1e-9);
	EXPECT_NEAR(pressed - rest, 0.2 * 29, 1e-9);
}

TEST(ArtworkSetsDraw, APieceThatCannotDrawEndsTheSetWithFalse)
{
	for (const SetCase& c : kCases)
	{
		const size_t draws = 1 + (c.capShift == 0 ? 1 : 2) * c.order.size();
		for (size_t failing = 0; failing < draws; ++failing)
		{
			SCOPED_TRACE(std::string(c.name) + " failing draw " + std::to_string(failing));
			Rig rig;
			c.make(rig);
			rig.failAt = int(failing);
			CRect drawn(-1, -1, -1, -1);
			EXPECT_FALSE(rig.draw(&drawn));
			// Nothing is drawn after the piece that failed.
			EXPECT_EQ(rig.log.size(), failing + 1);
			if (failing == 0)
			{
				EXPECT_EQ(drawn, CRect(-1, -1, -1, -1)) << "drawn is written only once the base drew";
			}
		}
	}
}

// With the store's own pieces: nothing before they are built, then every
// state draws; a colour and dimming reach the housing but not the switches.
class StoreSets : public testing::Test
{
protected:
	void SetUp() override
	{
		context = COffscreenContext::create(CPoint(kSize, kSize / 2));
		ASSERT_TRUE(context);
	}

	uint32_t drawAndRead(QVPathContainerSet& set, CColor colour, int mode, float dim, CPoint at)
	{
		context->beginDraw();
		context->setFillColor(CColor(0, 0, 0, 0));
		context->drawRect(CRect(0, 0, kSize, kSize / 2), kDrawFilled);
		EXPECT_TRUE(set.draw(context, CRect(0, 0, kSize, kSize / 2), 3, colour, false, mode, CRect(), 0,
		                     CPoint(0, 0), dim));
		context->endDraw();
		return context->getBitmap()->getPixel(int(at.x), int(at.y));
	}

	static constexpr int kSize = 400;
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	SharedPointer<COffscreenContext> context;
};

TEST_F(StoreSets, DrawNothingUntilEveryPieceIsBuilt)
{
	QVPathContainerSet* sets[] = {&store.mTRIPLE_BUTTON_SWITCH_COMPLETE, &store.mMARSHALL_COMPLETE,
	                              &store.mSVG_NORD_TRIPLE_COMPLETE};
	for (QVPathContainerSet* set : sets)
	{
		EXPECT_FALSE(set->draw(context, CRect(0, 0, 100, 50), 3, CColor(255, 255, 255, 0), false, 0));
		set->buildPaths(context);
		context->beginDraw();
		EXPECT_TRUE(set->draw(context, CRect(0, 0, 100, 50), 3, CColor(255, 255, 255, 0), false, 0));
		context->endDraw();
	}
}

TEST_F(StoreSets, ColourAndDimmingChangeTheHousingButNotTheSwitches)
{
	MARSHALL_COMPLETE& set = store.mMARSHALL_COMPLETE;
	set.buildPaths(context);
	// Where the base lands and where the left cap sits (its cell's centre,
	// moved as the set moves the cap).
	CRect d;
	context->beginDraw();
	set.draw(context, CRect(0, 0, kSize, kSize / 2), 3, CColor(255, 255, 255, 0), false, 0, CRect(), 0,
	         CPoint(0, 0), 0, &d);
	context->endDraw();
	const CPoint housing(d.left + 0.5 * d.getWidth(), d.top + 0.9 * d.getHeight());
	const CPoint cellCentre(d.getCenter().x - 0.33 * d.getWidth(), d.getCenter().y - 0.18 * d.getHeight());
	const CPoint cap(cellCentre.x + 0.08 * 0.29 * d.getWidth(), cellCentre.y - 0.53 * 0.29 * d.getHeight());

	// Colour mode 2 paints every shape it reaches in the colour.
	const CColor blue(0, 117, 255, 255);
	const uint32_t ownHousing = drawAndRead(set, CColor(255, 255, 255, 0), 0, 0, housing);
	const uint32_t ownCap = drawAndRead(set, CColor(255, 255, 255, 0), 0, 0, cap);
	const uint32_t tintedHousing = drawAndRead(set, blue, 2, 0.8f, housing);
	const uint32_t tintedCap = drawAndRead(set, blue, 2, 0.8f, cap);
	EXPECT_NE(ownHousing, tintedHousing);
	EXPECT_EQ(ownCap, tintedCap);
	EXPECT_NE(ownCap >> 24, 0u) << "no cap at the probe";
}

} // namespace
