#include "app/views/DrawPedals.h"

#include "artwork/SVGPathView.h"

#include "platform/gui/CGraphicsTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace VSTGUI;

namespace {

constexpr int kAlignCentre = 3;
constexpr int kAlignBottom = 10;
// (255, 255, 255, 0) with colour mode 0: the artwork's own colours.
const CColor kOwnColours(255, 255, 255, 0);

float clamped(float v)
{
	return v >= 0.f ? std::min(v, 1.f) : 0.f; // NaN reads as 0
}

CRect unionOf(CDrawContext* c, std::initializer_list<QV_SVG_BaseObject*> pieces)
{
	CRect frame;
	bool first = true;
	for (QV_SVG_BaseObject* piece : pieces)
	{
		const CRect b = piece->getBounds(c);
		frame = first ? b : QVDrawTools::combineRects(frame, b);
		first = false;
	}
	return frame;
}

// One piece on the common frame, turned by degrees about pivot.
bool piece(CDrawContext* c, QV_SVG_BaseObject* art, const CRect& dest, const CRect& frame, float degrees = 0,
           CPoint pivot = CPoint(), CRect* drawn = nullptr)
{
	return art->draw(c, dest, kAlignBottom, kOwnColours, false, 0, frame, degrees, pivot, 0, drawn);
}

// A fixed body and an arm turned by p times the hinge's full turn.
bool hinged(CDrawContext* c, QV_SVG_BaseObject* body, QV_SVG_BaseObject* arm, const DrawPedals::Hinge& h,
            const CRect& frame, const CRect& dest, float p, CRect* drawn)
{
	const CPoint pivot = DrawPedals::hingePoint(frame, dest, h.fx, h.fy);
	const float degrees = static_cast<float>(p * h.fullDegrees);
	bool built = true;
	if (!h.armFirst)
		built &= piece(c, body, dest, frame, 0, CPoint(), drawn);
	built &= piece(c, arm, dest, frame, degrees, pivot);
	if (h.armFirst)
		built &= piece(c, body, dest, frame, 0, CPoint(), drawn);
	return built;
}

bool composedSet(CDrawContext* c, const PedalArt::Set& set, const CRect& dest, const float positions[3],
                 CRect* drawn)
{
	const int n = std::clamp(set.count, 0, 3);
	std::copy(positions, positions + n, set.states);
	const bool built =
	    set.art->draw(c, dest, kAlignCentre, kOwnColours, false, 0, CRect(), 0, CPoint(), 0, drawn);
	std::fill(set.states, set.states + n, 0.f);
	return built;
}

// The bounds of a built piece as drawn on the common frame src placed in
// into, turned by degrees about pivot (the centre of into when unset);
// empty while the piece is not built. Built pieces answer their bounds
// without a context.
CRect placedBounds(QV_SVG_BaseObject* piece, const CRect& into, const CRect& src, float degrees = 0,
                   CPoint pivot = CPoint())
{
	CRect b = piece->getBounds(nullptr);
	if (b.isEmpty())
		return b;
	CGraphicsTransform t;
	QVPathContainer::createTransform(&t, src, into, 0, 0, kAlignBottom, degrees,
	                                 pivot == CPoint() ? into.getCenter() : pivot);
	t.transform(b);
	b.normalize();
	return b;
}

} // namespace

PedalArt PedalArt::of(SVGPathView& s)
{
	PedalArt a;
	a.expBody = &s.mSVG_EXP_BODY;
	a.expArm = &s.mSVG_EXP_ARM;
	a.susArm = &s.mSVG_SUS_ARM;
	a.susBody = &s.mSVG_SUS_BODY;
	a.hhBody = &s.mSVG_HH_BODY;
	a.hhArm = &s.mSVG_HH_ARM;
	a.footswitch = &s.mSVG_Footswitch;
	a.footswitchA = &s.mSVG_Footswitch_a;
	a.footswitchB = &s.mSVG_Footswitch_b;
	a.ribbon = &s.mSVG_SOFT_POT;
	a.ribbonHighlight = &s.mSVG_SOFT_POT_HL;
	a.encoderBase = &s.mSVG_ENCODER_BASE;
	a.encoderKnob1 = &s.mSVG_ENCODER_BUTTON_UP1;
	a.encoderKnob2 = &s.mSVG_ENCODER_BUTTON_UP2;
	a.threeButton = {&s.mTRIPLE_BUTTON_SWITCH_COMPLETE, s.mTRIPLE_BUTTON_SWITCH_COMPLETE.switchState, 3};
	a.piano = {&s.mSVG_NORD_TRIPLE_COMPLETE, s.mSVG_NORD_TRIPLE_COMPLETE.switchState, 3};
	a.dualButton = {&s.mMARSHALL_COMPLETE, s.mMARSHALL_COMPLETE.switchState, 2};
	return a;
}

const DrawPedals::Hinge* DrawPedals::hingeOf(int kind)
{
	static const Hinge kHinges[] = {
	    {0.52, 0.15, -18.99, false}, // expression: the treadle lies level at 1
	    {0.2, 0.2, 5.0, true},       // sustain: the hood covers the plate's back end
	    {0.85, 0.045, -4.7, false},  // hi-hat
	};
	return kind >= kExpression && kind <= kHiHat ? &kHinges[kind] : nullptr;
}

CRect DrawPedals::commonFrame(CDrawContext* c, const PedalArt& art, int kind)
{
	switch (kind)
	{
	case kExpression:
		return unionOf(c, {art.expArm, art.expBody});
	case kSustain:
		return unionOf(c, {art.susArm, art.susBody});
	case kHiHat:
		return unionOf(c, {art.hhArm, art.hhBody});
	case kFootswitch:
		return unionOf(c, {art.footswitch, art.footswitchA, art.footswitchB});
	case kRibbon:
		return art.ribbon->getBounds(c);
	case kEncoder:
		return art.encoderBase->getBounds(c);
	default:
		return CRect();
	}
}

CRect DrawPedals::placedBottom(const CRect& frame, const CRect& dest)
{
	const float s = QVDrawTools::getFitScale(frame, dest);
	const double w = frame.getWidth() * s;
	const double h = frame.getHeight() * s;
	const double left = dest.left + (dest.getWidth() - w) / 2;
	return CRect(left, dest.bottom - h, left + w, dest.bottom);
}

CPoint DrawPedals::hingePoint(const CRect& frame, const CRect& dest, double fx, double fy)
{
	const CRect d = placedBottom(frame, dest);
	return CPoint(d.left + fx * d.getWidth(), d.bottom - fy * d.getHeight());
}

CRect DrawPedals::movingArea(const PedalArt& art, const CRect& dest, int kind, const float positions[3])
{
	// Built pieces answer their bounds without a context; an unbuilt one
	// answers an empty rect.
	const CRect frame = commonFrame(nullptr, art, kind);
	if (frame.isEmpty())
		return dest;
	// The bounds of a piece as drawn on the common frame, turned by degrees
	// about pivot, widened by the antialiased edge.
	bool known = true;
	auto placed = [&](QV_SVG_BaseObject* piece, const CRect& into, const CRect& src, float degrees = 0,
	                  CPoint pivot = CPoint()) {
		CRect b = placedBounds(piece, into, src, degrees, pivot);
		known &= !b.isEmpty();
		b.extend(4, 4);
		return b;
	};
	CRect area;
	switch (kind)
	{
	case kExpression:
	case kSustain:
	case kHiHat:
	{
		const Hinge& h = *hingeOf(kind);
		QV_SVG_BaseObject* arm = kind == kExpression ? art.expArm : kind == kSustain ? art.susArm : art.hhArm;
		area = placed(arm, dest, frame, static_cast<float>(clamped(positions[0]) * h.fullDegrees),
		              hingePoint(frame, dest, h.fx, h.fy));
		break;
	}
	case kFootswitch:
		area = QVDrawTools::combineRects(placed(art.footswitchA, dest, frame),
		                                 placed(art.footswitchB, dest, frame));
		break;
	case kRibbon:
	{
		CRect moved = dest;
		moved.offset(0.78 * placedBottom(frame, dest).getWidth() * clamped(positions[0]), 0);
		area = placed(art.ribbonHighlight, moved, frame);
		break;
	}
	case kEncoder:
	{
		CRect pressed = frame;
		pressed.offset(0, -0.015 * pressed.getHeight());
		area = QVDrawTools::combineRects(QVDrawTools::combineRects(placed(art.encoderKnob1, dest, frame),
		                                                           placed(art.encoderKnob2, dest, frame)),
		                                 QVDrawTools::combineRects(placed(art.encoderKnob1, dest, pressed),
		                                                           placed(art.encoderKnob2, dest, pressed)));
		break;
	}
	default:
		return dest;
	}
	return known ? area : dest;
}

double DrawPedals::largestMove(const PedalArt& art, const CRect& dest, int kind, const float a[3],
                               const float b[3])
{
	constexpr double kUnbounded = std::numeric_limits<double>::infinity();
	switch (kind)
	{
	case kExpression:
	case kSustain:
	case kHiHat:
	case kRibbon:
	{
		// Only the first position draws; a turn or slide moves no point
		// further than its distance from the hinge times the angle, or the
		// slide itself.
		const double step = std::fabs(static_cast<double>(clamped(a[0])) - clamped(b[0]));
		if (step == 0)
			return 0;
		const CRect frame = commonFrame(nullptr, art, kind);
		if (frame.isEmpty())
			return kUnbounded;
		if (kind == kRibbon)
			return 0.78 * placedBottom(frame, dest).getWidth() * step;
		const Hinge& h = *hingeOf(kind);
		QV_SVG_BaseObject* arm = kind == kExpression ? art.expArm : kind == kSustain ? art.susArm : art.hhArm;
		const CRect arm0 = placedBounds(arm, dest, frame);
		if (arm0.isEmpty())
			return kUnbounded;
		const CPoint pivot = hingePoint(frame, dest, h.fx, h.fy);
		double reach = 0;
		for (const CPoint& corner :
		     {arm0.getTopLeft(), arm0.getTopRight(), arm0.getBottomLeft(), arm0.getBottomRight()})
			reach = std::max(reach, std::hypot(corner.x - pivot.x, corner.y - pivot.y));
		return reach * step * std::fabs(h.fullDegrees) * std::numbers::pi / 180;
	}
	case kFootswitch:
		// A pad shows or goes at half way; no other step changes a pixel.
		return (a[0] < 0.5f) != (b[0] < 0.5f) || (a[1] < 0.5f) != (b[1] < 0.5f) ? kUnbounded : 0;
	default:
		// The knob swaps its drawing on any change; the sets read every state.
		return std::equal(a, a + 3, b) ? 0 : kUnbounded;
	}
}

bool DrawPedals::drawPedal(CDrawContext* context, const CRect& dest, int kind, const float positions[3],
                           CRect* drawn)
{
	if (!artwork)
		return true;
	return drawPedal(context, PedalArt::of(*artwork), dest, kind, positions, drawn);
}

bool DrawPedals::drawPedal(CDrawContext* c, const PedalArt& art, const CRect& dest, int kind,
                           const float positions[3], CRect* drawn)
{
	const float p = clamped(positions[0]);
	const CRect frame = commonFrame(c, art, kind);
	switch (kind)
	{
	case kExpression:
		return hinged(c, art.expBody, art.expArm, *hingeOf(kind), frame, dest, p, drawn);
	case kSustain:
		return hinged(c, art.susBody, art.susArm, *hingeOf(kind), frame, dest, p, drawn);
	case kHiHat:
	{
		const bool built = hinged(c, art.hhBody, art.hhArm, *hingeOf(kind), frame, dest, p, drawn);
		// The part of the body that covers the moving plate, again on top.
		art.hhBody->drawLayer(c, dest, "COVER1", kAlignBottom, kOwnColours, 1.f);
		return built;
	}
	case kFootswitch:
	{
		bool built = piece(c, art.footswitch, dest, frame, 0, CPoint(), drawn);
		// A switch at 0.5 or more is pressed: its raised pad goes.
		if (positions[0] < 0.5f)
			built &= piece(c, art.footswitchA, dest, frame);
		if (positions[1] < 0.5f)
			built &= piece(c, art.footswitchB, dest, frame);
		return built;
	}
	case kRibbon:
	{
		bool built = piece(c, art.ribbon, dest, frame, 0, CPoint(), drawn);
		// The highlight travels 0.78 of the ribbon as it is placed.
		CRect moved = dest;
		moved.offset(0.78 * placedBottom(frame, dest).getWidth() * p, 0);
		built &= piece(c, art.ribbonHighlight, moved, frame);
		return built;
	}
	case kEncoder:
	{
		bool built = piece(c, art.encoderBase, dest, frame, 0, CPoint(), drawn);
		// A pressed knob sits lower: its frame moves up.
		CRect knob = frame;
		if (positions[1] > 0.5f)
			knob.offset(0, -0.015 * knob.getHeight());
		const float turn = positions[0];
		if (turn != -1.f && turn != lastKnobValue)
			knobFrame = !knobFrame;
		built &= piece(c, knobFrame ? art.encoderKnob1 : art.encoderKnob2, dest, knob);
		if (turn != -1.f)
			lastKnobValue = turn;
		return built;
	}
	case kThreeButton:
		return composedSet(c, art.threeButton, dest, positions, drawn);
	case kPiano:
		return composedSet(c, art.piano, dest, positions, drawn);
	case kDualButton:
		return composedSet(c, art.dualButton, dest, positions, drawn);
	default:
		return true;
	}
}
