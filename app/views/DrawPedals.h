#pragma once
// The live drawing of a pedal from its pieces, shared by every view that
// shows one (the jack views, the pedal view, the artwork contact sheet), so
// the composition is written once: fixed pieces and rotated arms on one
// common source frame, bottom-centred; the composed sets centred with their
// states handed over just for the draw.

#include "platform/gui/CPoint.h"
#include "platform/gui/CRect.h"

class QV_SVG_BaseObject;
class SVGPathView;

namespace VSTGUI {
class CDrawContext;
}

// The artworks a pedal is drawn from. The store's members in the views; any
// artwork of the same frames will do (the tests record the draws).
struct PedalArt
{
	// A composed set and the state array it reads while it draws.
	struct Set
	{
		QV_SVG_BaseObject* art = nullptr;
		float* states = nullptr;
		int count = 0;
	};

	QV_SVG_BaseObject* expBody = nullptr;
	QV_SVG_BaseObject* expArm = nullptr;
	QV_SVG_BaseObject* susArm = nullptr;
	QV_SVG_BaseObject* susBody = nullptr;
	QV_SVG_BaseObject* hhBody = nullptr;
	QV_SVG_BaseObject* hhArm = nullptr;
	QV_SVG_BaseObject* footswitch = nullptr;
	QV_SVG_BaseObject* footswitchA = nullptr;
	QV_SVG_BaseObject* footswitchB = nullptr;
	QV_SVG_BaseObject* ribbon = nullptr;
	QV_SVG_BaseObject* ribbonHighlight = nullptr;
	QV_SVG_BaseObject* encoderBase = nullptr;
	QV_SVG_BaseObject* encoderKnob1 = nullptr;
	QV_SVG_BaseObject* encoderKnob2 = nullptr;
	Set threeButton;
	Set piano;
	Set dualButton;

	static PedalArt of(SVGPathView& store);
};

class DrawPedals
{
public:
	// Pedal kinds (`OX_PedalType`) the drawing knows.
	enum Kind
	{
		kExpression = 0,
		kSustain = 1,
		kHiHat = 2,
		kFootswitch = 3,
		kRibbon = 4,
		kEncoder = 5,
		kThreeButton = 6,
		kPiano = 7,
		kDualButton = 8,
	};

	// The artwork store; nothing of a pedal is drawn while it is null.
	SVGPathView* artwork = nullptr;
	// Which of the two knob drawings the encoder shows: it swaps on every
	// change of the encoder's value, so the knob seems to turn.
	bool knobFrame = false;
	float lastKnobValue = 0.f;

	// Draws the pedal of kind into dest from the store, positions[0..2] being
	// its live values. Answers false while a piece or set is not built yet:
	// the view then draws again later. A kind above 8 draws nothing. With
	// drawn, receives the rectangle the body (or base piece, or set) took.
	bool drawPedal(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest, int kind,
	               const float positions[3], VSTGUI::CRect* drawn = nullptr);
	bool drawPedal(VSTGUI::CDrawContext* context, const PedalArt& art, const VSTGUI::CRect& dest, int kind,
	               const float positions[3], VSTGUI::CRect* drawn = nullptr);

	// The turning arm of kinds 0 to 2: its hinge at (fx, fy) of the common
	// frame (fy counted up from the bottom), its turn at position 1, and
	// whether the body is drawn over it.
	struct Hinge
	{
		double fx, fy, fullDegrees;
		bool armFirst;
	};
	// Null for kinds without an arm.
	static const Hinge* hingeOf(int kind);
	// The source frame the pieces of kind share (0 to 5; empty for the sets,
	// which fit their own bounds, and for unknown kinds).
	static VSTGUI::CRect commonFrame(VSTGUI::CDrawContext* context, const PedalArt& art, int kind);

	// Where the hinged pieces of kinds 0 to 2 turn: the point at (fx, fy) of
	// the common frame as it is placed in dest (bottom-centred), fy counted
	// up from the bottom. So the hinge stays on the artwork's own hinge point
	// whatever the proportions of dest.
	static VSTGUI::CPoint hingePoint(const VSTGUI::CRect& frame, const VSTGUI::CRect& dest, double fx,
	                                 double fy);
	// The rectangle a frame takes in dest, fitted and bottom-centred.
	static VSTGUI::CRect placedBottom(const VSTGUI::CRect& frame, const VSTGUI::CRect& dest);
	// Where the pieces of kind that follow positions lie when drawn into
	// dest: the turned arm, the switch pads, the travelling highlight, the
	// knob in both its drawings and heights. The whole dest for the composed
	// sets and while a piece is not built, so that a caller repainting this
	// area never misses a change.
	static VSTGUI::CRect movingArea(const PedalArt& art, const VSTGUI::CRect& dest, int kind,
	                                const float positions[3]);
	// At most how far, in dest's units, a point of the pedal drawn into dest
	// moves between positions a and b: 0 when the drawing stays the same,
	// infinity for a change not bounded by a distance (a switch's pad, the
	// encoder's knob, the composed sets) or while a piece is not built.
	static double largestMove(const PedalArt& art, const VSTGUI::CRect& dest, int kind, const float a[3],
	                          const float b[3]);
};
