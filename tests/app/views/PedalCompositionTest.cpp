// The pedal composition, held once in DrawPedals: recording artworks of the
// real pieces' frames take every draw, so each case checks which pieces are
// drawn, in which order, on which source frame, turned by how much and about
// which point.

#include "app/views/DrawPedals.h"
#include "toolkit/vector/QV_SVG_BaseObject.h"

#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// One recorded call. A draw of the whole piece leaves the layer empty; a layer draw leaves mode at
// -1 and rotation at 0, because drawLayer is not given them.
struct Draw
{
	std::string piece;
	CRect dest, src;
	int align = 0, mode = -1;
	CColor colour;
	float rotation = 0;
	CPoint centre;
	std::vector<float> states; // a set's states while it drew
	std::string layer;         // drawLayer's id
};

// Stands in for a vector drawing: it paints nothing, appends each call to a log shared by all
// spies, and answers with whatever built says. The shared log is what makes the order between
// pieces visible.
class SpyArt : public QV_SVG_BaseObject
{
public:
	SpyArt(const char* name, CRect frame, std::vector<Draw>& log) : name(name), frame(frame), log(log) {}

	bool draw(CDrawContext*, CRect dest, int align, CColor colour, bool, int colourMode, CRect src,
	          float rotation, CPoint centre, float, CRect*) override
	{
		Draw d;
		d.piece = name;
		d.dest = dest;
		d.src = src;
		d.align = align;
		d.mode = colourMode;
		d.colour = colour;
		d.rotation = rotation;
		d.centre = centre;
		// Copied during the call because the drawer clears the states straight afterwards; reading
		// them later would show zeros.
		for (int i = 0; i < stateCount; ++i)
			d.states.push_back(states[i]);
		log.push_back(d);
		return built;
	}
	void drawLayer(CDrawContext*, CRect dest, const char* id, int align, CColor colour, float) override
	{
		Draw d;
		d.piece = name;
		d.dest = dest;
		// The call carries no source rectangle, so the piece's own frame is noted instead.
		d.src = frame;
		d.align = align;
		d.colour = colour;
		d.layer = id;
		log.push_back(d);
	}
	bool handleRender(CDrawContext*, bool) override { return false; }
	void buildPaths(CDrawContext*) override {}
	CRect getBounds(CDrawContext*) override { return frame; }
	bool ready() override { return built; }

	std::string name;
	CRect frame;
	std::vector<Draw>& log;
	// Set to false to play a drawing whose paths are not ready, which draw then reports to the
	// drawer.
	bool built = true;
	float states[3] = {};
	// Stays 0 for plain pieces; Spies::art sets it for the button sets, whose states are then
	// recorded.
	int stateCount = 0;
};

// The frames of the store's pieces (artwork units).
struct Spies
{
	// Declared ahead of the spies because each of them keeps a reference to it.
	std::vector<Draw> log;
	SpyArt expBody{"EXP_BODY", CRect(28.131, 222.257, 1077.103, 442.487), log};
	SpyArt expArm{"EXP_ARM", CRect(103.387, 12.578, 1082.633, 382.336), log};
	SpyArt susArm{"SUS_ARM", CRect(131.765, 886.907, 592.272, 923.163), log};
	SpyArt susBody{"SUS_BODY", CRect(43.736, 879.12, 613.684, 1019.822), log};
	SpyArt hhBody{"HH_BODY", CRect(14.196, 117.683, 1919.104, 459.267), log};
	SpyArt hhArm{"HH_ARM", CRect(328.87, 26.731, 1652.284, 445.357), log};
	SpyArt fs{"FS", CRect(32.122, 87.262, 922.678, 266.565), log};
	SpyArt fsA{"FS_A", CRect(63.289, 70.169, 437.343, 152.449), log};
	SpyArt fsB{"FS_B", CRect(511.628, 71.583, 890.238, 153.29), log};
	SpyArt ribbon{"RIBBON", CRect(-0.027, -7.087, 159.177, 30.302), log};
	SpyArt ribbonHL{"RIBBON_HL", CRect(0.047, 0, 159.177, 23.482), log};
	SpyArt encBase{"ENC_BASE", CRect(0.47697, 0.49481, 111.06697, 72.96181), log};
	SpyArt encUp1{"ENC_UP1", CRect(0.47697, 0.49481, 111.06697, 72.96181), log};
	SpyArt encUp2{"ENC_UP2", CRect(0.62833, 0.62833, 111.21833, 73.09533), log};
	// The three sets have an empty frame; their test expects an empty source rectangle, not one
	// taken from here.
	SpyArt triple{"TRIPLE", CRect(), log};
	SpyArt piano{"PIANO", CRect(), log};
	SpyArt dual{"DUAL", CRect(), log};

	// The result points into this object, both at the spies and at their state arrays, so the
	// Spies must outlive it. Call it before drawing, as it also sets how many states each set
	// records.
	PedalArt art()
	{
		triple.stateCount = piano.stateCount = 3;
		dual.stateCount = 2;
		PedalArt a;
		a.expBody = &expBody;
		a.expArm = &expArm;
		a.susArm = &susArm;
		a.susBody = &susBody;
		a.hhBody = &hhBody;
		a.hhArm = &hhArm;
		a.footswitch = &fs;
		a.footswitchA = &fsA;
		a.footswitchB = &fsB;
		a.ribbon = &ribbon;
		a.ribbonHighlight = &ribbonHL;
		a.encoderBase = &encBase;
		a.encoderKnob1 = &encUp1;
		a.encoderKnob2 = &encUp2;
		a.threeButton = {&triple, triple.states, 3};
		a.piano = {&piano, piano.states, 3};
		a.dualButton = {&dual, dual.states, 2};
		return a;
	}
};

// The smallest rectangle holding both. For the expression pedal's body and arm it is (28.131,
// 12.578, 1082.633, 442.487).
CRect unite(const CRect& a, const CRect& b)
{
	return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
	             std::max(a.bottom, b.bottom));
}

// Where a destination point lies in the artwork, for a frame drawn
// bottom-centred into dest.
CPoint toArtwork(const CPoint& p, const CRect& frame, const CRect& dest)
{
	const CRect placed = DrawPedals::placedBottom(frame, dest);
	// One scale serves both axes, as the picture keeps its proportions. With a frame 300 units
	// wide placed 150 pixels wide, s is 0.5, and a point 30 pixels from the placed left edge lies
	// 60 units into the artwork.
	const double s = placed.getWidth() / frame.getWidth();
	return CPoint(frame.left + (p.x - placed.left) / s, frame.top + (p.y - placed.top) / s);
}

// Turns the log into names in draw order, a layer written as piece:layer, so one comparison checks
// both the selection and the stacking.
std::vector<std::string> pieces(const std::vector<Draw>& log)
{
	std::vector<std::string> out;
	for (const Draw& d : log)
		out.push_back(d.layer.empty() ? d.piece : d.piece + ":" + d.layer);
	return out;
}

using Names = std::vector<std::string>;

// A jack's pedal rectangle (aspect 3.0, not the pieces' own) and one of
// another shape, so the hinge must follow the placed picture.
const CRect kDests[] = {CRect(10, 20, 160, 70), CRect(0, 0, 100, 100)};

// One pedal position and the turn it must give; kind also indexes the tables of pieces, hinges and
// names.
struct HingeCase
{
	int kind;
	float p;
	float degrees; // expected turn of the arm
};

// The index keeps names unique where a kind occurs more than once: the second case is Expression_1
// and the first sustain case Sustain_5.
std::string hingeCaseName(const ::testing::TestParamInfo<HingeCase>& info)
{
	const char* kinds[] = {"Expression", "Sustain", "HiHat"};
	return std::string(kinds[info.param.kind]) + "_" + std::to_string(info.index);
}

class Hinged : public ::testing::TestWithParam<HingeCase>
{};

// Checks the hinge in artwork units after mapping it back from the destination. Two destinations
// of different shape must give the same artwork point, which fails if the centre is worked out
// from the destination rectangle and not from the picture as placed in it.
TEST_P(Hinged, ArmTurnsAboutTheArtworksHingePoint)
{
	const HingeCase c = GetParam();
	for (const CRect& dest : kDests)
	{
		Spies spies;
		DrawPedals drawer;
		const float positions[3] = {c.p, 0, 0};
		EXPECT_TRUE(drawer.drawPedal(nullptr, spies.art(), dest, c.kind, positions));

		// The order is the stacking. The sustain arm comes first so that its body covers it, while
		// the hi-hat draws a cover layer of its body again over the arm.
		const Names expected[] = {
		    {"EXP_BODY", "EXP_ARM"}, {"SUS_ARM", "SUS_BODY"}, {"HH_BODY", "HH_ARM", "HH_BODY:COVER1"}};
		const CPoint hinges[] = {CPoint(576.472, 378.001), CPoint(157.726, 991.682),
		                         CPoint(1633.368, 439.803)};
		ASSERT_EQ(pieces(spies.log), expected[c.kind]);

		// The sustain pedal logs its arm first, so body and arm trade places for kind 1.
		const Draw& body = spies.log[c.kind == 1 ? 1 : 0];
		const Draw& arm = spies.log[c.kind == 1 ? 0 : 1];
		// Both pieces must be drawn from this union. With its own frame each would be scaled and
		// placed by itself, and the arm would no longer meet the body.
		const CRect frame = unite(body.src, arm.src);
		EXPECT_EQ(body.src, arm.src) << "one common source frame";
		EXPECT_EQ(frame, c.kind == 0   ? unite(spies.expBody.frame, spies.expArm.frame)
		                 : c.kind == 1 ? unite(spies.susBody.frame, spies.susArm.frame)
		                               : unite(spies.hhBody.frame, spies.hhArm.frame));
		// Includes the hi-hat's cover layer, which has to land on the same destination as the body
		// beneath it.
		for (const Draw& d : spies.log)
		{
			EXPECT_EQ(d.align, 10);
			EXPECT_EQ(d.colour, CColor(255, 255, 255, 0));
			EXPECT_EQ(d.dest, dest);
		}
		EXPECT_EQ(body.rotation, 0.f);
		EXPECT_NEAR(arm.rotation, c.degrees, 1e-4);
		const CPoint hinge = toArtwork(arm.centre, frame, dest);
		EXPECT_NEAR(hinge.x, hinges[c.kind].x, 0.01);
		EXPECT_NEAR(hinge.y, hinges[c.kind].y, 0.01);
	}
}

// The turn is linear in the position, which is held to 0 to 1. For the expression pedal 0.5 gives
// half of -18.99, that is -9.495; 1.5 gives the same as 1, and -0.2 the same as 0. The sustain arm
// turns the other way, up to 5 degrees.
INSTANTIATE_TEST_SUITE_P(Pedals, Hinged,
                         ::testing::Values(HingeCase{0, 0.f, 0.f}, HingeCase{0, 0.5f, -9.495f},
                                           HingeCase{0, 1.f, -18.99f}, HingeCase{0, 1.5f, -18.99f},
                                           HingeCase{0, -0.2f, 0.f}, HingeCase{1, 1.f, 5.f},
                                           HingeCase{1, 0.5f, 2.5f}, HingeCase{2, 1.f, -4.7f},
                                           HingeCase{2, 2.f, -4.7f}, HingeCase{2, -1.f, 0.f}),
                         hingeCaseName);

// The limit is strict: at exactly 0.5 the pad is already gone. With 0.4 and 0.6 only the first
// switch still shows its pad.
TEST(PedalComposition, FootswitchShowsARaisedPadPerSwitchBelowHalf)
{
	struct Case
	{
		float a, b;
		Names drawn;
	} cases[] = {
	    {0.f, 0.f, {"FS", "FS_A", "FS_B"}},
	    {0.4f, 0.6f, {"FS", "FS_A"}},
	    {0.6f, 0.4f, {"FS", "FS_B"}},
	    {0.5f, 0.5f, {"FS"}},
	    {1.f, 1.f, {"FS"}},
	};
	for (const Case& c : cases)
	{
		Spies spies;
		DrawPedals drawer;
		const float positions[3] = {c.a, c.b, 0};
		drawer.drawPedal(nullptr, spies.art(), kDests[0], DrawPedals::kFootswitch, positions);
		EXPECT_EQ(pieces(spies.log), c.drawn) << c.a << " " << c.b;
		// All three pieces share this frame, even when a pad is left out, so the base does not
		// shift or change size as switches are pressed.
		const CRect frame = unite(unite(spies.fs.frame, spies.fsA.frame), spies.fsB.frame);
		for (const Draw& d : spies.log)
		{
			EXPECT_EQ(d.src, frame);
			EXPECT_EQ(d.rotation, 0.f);
		}
	}
}

TEST(PedalComposition, RibbonHighlightTravelsWithThePosition)
{
	const CRect dest(10, 20, 170, 57.575); // the ribbon's own proportions
	// The last two positions lie out of range and must behave as 1 and 0.
	for (float p : {0.f, 0.5f, 1.f, 1.7f, -3.f})
	{
		Spies spies;
		DrawPedals drawer;
		const float positions[3] = {p, 0, 0};
		drawer.drawPedal(nullptr, spies.art(), dest, DrawPedals::kRibbon, positions);
		ASSERT_EQ(pieces(spies.log), (Names{"RIBBON", "RIBBON_HL"}));
		const float clamped = std::clamp(p, 0.f, 1.f);
		EXPECT_EQ(spies.log[0].dest, dest);
		EXPECT_EQ(spies.log[0].src, spies.ribbon.frame);
		EXPECT_EQ(spies.log[1].src, spies.ribbon.frame) << "the highlight on the ribbon's frame";
		// The highlight moves by at most 0.78 of the width. Here the width is 160, so position 0.5
		// shifts it by 62.4 pixels and position 1 by 124.8.
		EXPECT_NEAR(spies.log[1].dest.left - dest.left, 0.78 * clamped * dest.getWidth(), 0.05);
		// The highlight is shifted whole, never stretched or narrowed.
		EXPECT_EQ(spies.log[1].dest.getWidth(), dest.getWidth());
	}
}

// One drawer serves all steps, because the swap depends on the turn value it remembers from the
// draw before. A new drawer per step would forget it.
TEST(PedalComposition, EncoderKnobSwapsOnEveryChangeOfItsValue)
{
	Spies spies;
	PedalArt art = spies.art();
	DrawPedals drawer;
	struct Step
	{
		float turn, push;
		const char* knob;
	} steps[] = {
	    {0.f, 0, "ENC_UP2"},  // the value seen last: no swap
	    {0.3f, 0, "ENC_UP1"}, // changed: swap
	    {0.3f, 0, "ENC_UP1"}, // the same value keeps the knob
	    {-1.f, 0, "ENC_UP1"}, // no value: no swap, and not remembered
	    {0.3f, 0, "ENC_UP1"}, // so 0.3 is still the same
	    {0.5f, 0, "ENC_UP2"}, {0.5f, 0.6f, "ENC_UP2"},
	};
	for (const Step& s : steps)
	{
		// Only the log starts anew; the drawer keeps its remembered value and its current knob.
		spies.log.clear();
		const float positions[3] = {s.turn, s.push, 0};
		drawer.drawPedal(nullptr, art, kDests[0], DrawPedals::kEncoder, positions);
		ASSERT_EQ(pieces(spies.log), (Names{"ENC_BASE", s.knob})) << s.turn;
		CRect knobFrame = spies.encBase.frame;
		// A push above one half moves the source frame up by 1.5 percent of its height, about
		// 1.087 of 72.467 units. With the destination unchanged, the knob appears that much lower,
		// as if pressed in.
		if (s.push > 0.5f)
			knobFrame.offset(0, -0.015 * knobFrame.getHeight());
		EXPECT_EQ(spies.log[0].src, spies.encBase.frame);
		EXPECT_NEAR(spies.log[1].src.top, knobFrame.top, 1e-9) << "the knob on the base's frame";
		EXPECT_NEAR(spies.log[1].src.bottom, knobFrame.bottom, 1e-9);
	}
	// The last turn value is what stays remembered; the push in the final step has no part in it.
	EXPECT_EQ(drawer.lastKnobValue, 0.5f);
}

// The drawer writes the positions into the set's state array, draws and clears the array again, so
// the next pedal using the same set does not inherit them.
TEST(PedalComposition, SetsGetTheirStatesJustForTheDraw)
{
	struct Case
	{
		int kind;
		const char* set;
		std::vector<float> states;
	} cases[] = {
	    {DrawPedals::kThreeButton, "TRIPLE", {0.2f, 0.9f, 1.f}},
	    {DrawPedals::kPiano, "PIANO", {1.f, 0.f, 0.7f}},
	    {DrawPedals::kDualButton, "DUAL", {0.6f, 0.3f}},
	};
	for (const Case& c : cases)
	{
		Spies spies;
		PedalArt art = spies.art();
		DrawPedals drawer;
		// The two-button set also gets a third position, 0.5, which its expected states leave out.
		const float positions[3] = {c.states[0], c.states[1], c.states.size() > 2 ? c.states[2] : 0.5f};
		EXPECT_TRUE(drawer.drawPedal(nullptr, art, kDests[0], c.kind, positions));
		ASSERT_EQ(pieces(spies.log), (Names{c.set}));
		const Draw& d = spies.log[0];
		EXPECT_EQ(d.states, c.states) << c.set;
		EXPECT_EQ(d.align, 3);
		// An empty source rectangle is passed, unlike the united frames given to the hinged
		// pedals.
		EXPECT_EQ(d.src.getWidth(), 0) << "the set's own bounds";
		EXPECT_EQ(d.dest, kDests[0]);
		SpyArt* set = c.kind == DrawPedals::kThreeButton ? &spies.triple
		              : c.kind == DrawPedals::kPiano     ? &spies.piano
		                                                 : &spies.dual;
		// Looks at all three slots even for the two-button set, so a third position left behind
		// there would show.
		for (float state : set->states)
			EXPECT_EQ(state, 0.f) << "cleared after the draw";

		// A set whose parts are not built yet asks for another draw, and
		// still leaves its states cleared.
		set->built = false;
		// Draws again with the same drawer and art, so the clearing is shown not to depend on the
		// draw having succeeded.
		EXPECT_FALSE(drawer.drawPedal(nullptr, art, kDests[0], c.kind, positions));
		for (float state : set->states)
			EXPECT_EQ(state, 0.f);
	}
}

// Nothing is drawn, yet the answer is true: an unknown kind, -1 included, counts as finished, or
// it would ask for another draw without end.
TEST(PedalComposition, KindsAboveEightDrawNothing)
{
	Spies spies;
	DrawPedals drawer;
	const float positions[3] = {1, 1, 1};
	for (int kind : {9, 15, 255, -1})
		EXPECT_TRUE(drawer.drawPedal(nullptr, spies.art(), kDests[0], kind, positions));
	EXPECT_TRUE(spies.log.empty());
}

// Only the arm is unbuilt while the body reports success, so the drawer must combine the answers
// of its pieces and not let one true hide a false.
TEST(PedalComposition, UnbuiltPieceAsksForAnotherDraw)
{
	Spies spies;
	spies.expArm.built = false;
	DrawPedals drawer;
	const float positions[3] = {0.5f, 0, 0};
	EXPECT_FALSE(drawer.drawPedal(nullptr, spies.art(), kDests[0], DrawPedals::kExpression, positions));
}

} // namespace
