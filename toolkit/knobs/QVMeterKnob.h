#pragma once
// A rotary control on a 270-degree ring: value line, an optional live meter
// segment in seven styles, an optional control segment in four styles, a
// buddy value fed by an inner knob, the name below and the value text in
// the knob. Dragged vertically (three view heights for the whole range,
// eighteen with Shift), reset by a double click, stepped by the wheel.

#include "toolkit/knobs/KnobPicture.h"
#include "toolkit/knobs/QVParameter.h"
#include "toolkit/knobs/QVUtils.h"
#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVMeterTimer.h"
#include "toolkit/views/QVTipExt.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CFontDesc.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CVSTGUITimer.h"

class QVTipMan;
class QV_Help_View;

class QVMeterKnob : public QVControl, public QVTipExt, public QVUtils, public QVLabel, public QVMeterTimer
{
public:
	// Meter styles: 0, 1 (with a needle) and 3 a blue segment; 2 a yellow to
	// red segment; 4 the part of the value-to-buddy range; 5 blue, turning
	// yellow to red above the value; 6 a marker at the level.
	using MeterStyle = int;
	// Control styles: 0 none; 1 value in the control colour; 2 the rest above
	// the value; 3 both parts; 4 the larger side of the middle.
	using ControlStyle = int;

	QVMeterKnob(const CRect& rect, IControlListener* listener, long tag, const char* name,
	            const char* tipTitle, const char* unit, float min, float max, int decimals,
	            float defaultValue, float scale, QVTipMan* tipMan, QV_Help_View* help);
	QVMeterKnob(const CRect& rect, IControlListener* listener, QVParameter p, QVTipMan* tipMan);
	~QVMeterKnob() override;

	using QVControl::setViewSize;
	using QVExt::owner;
	using QVExt::setViewSize;

	bool fineDrag = false;
	float lastDragged = 0.f;
	float dragStart = 0.f;
	float valueMin;
	float valueMax;
	float givenDefault;
	float meterLevel = 0.f;
	float meterExcess = 0.f;
	float flashColour = 0.f;
	bool flashRequested = false;
	float rangeLow = 0.f;
	float rangeHigh = 0.f;
	float flashLevel = 0.f;
	MeterStyle meterStyle = 2;
	ControlStyle controlStyle = 0;
	CPoint lastMousePoint;
	CPoint mouseDownPoint;
	int decimals;
	char name[32] = {};
	char unit[8] = {};
	double buddyValue = 0;
	int buddyDisplay = 0;
	double outSize = 0.73;
	double inSize = 0.7154;
	double knobSize = 1.0;
	double pointerSize = 0.7;
	CColor indicatorColour{255, 255, 255, 255};
	CColor knobColour{127, 127, 127, 255};
	CColor controlColour{0, 255, 0, 255};
	float controlAlpha = 0.2f;
	bool hasBuddy = false;
	bool overBuddy = false;
	bool hasMeter = false;
	bool ignoreZeroMeter = false;
	bool drawIndicator = true;
	bool centreValueText = true;
	bool indicatorOverKnob = false;
	bool inverted = false;
	bool dragging = false;
	QVMeterKnob* outerKnob = nullptr;

	// What the knob makes for itself on first use: a copy starts without
	// them and makes its own.
	struct Made
	{
		Made() = default;
		Made(const Made&) {}
		Made& operator=(const Made&) = delete;

		VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> flashTimer;
		VSTGUI::SharedPointer<VSTGUI::CFontDesc> nameFont;
		VSTGUI::SharedPointer<VSTGUI::CFontDesc> valueFont;
		// The cached paths and the two shading gradients, remade after a
		// resize; the meter segment when the level changed since it was
		// made, the control segments when the value did.
		VSTGUI::SharedPointer<CGraphicsPath> ring;
		VSTGUI::SharedPointer<CGraphicsPath> disc;
		VSTGUI::SharedPointer<CGraphicsPath> meter;
		VSTGUI::SharedPointer<CGraphicsPath> control;
		VSTGUI::SharedPointer<CGraphicsPath> controlRest;
		VSTGUI::SharedPointer<CGradient> shadeDark;
		VSTGUI::SharedPointer<CGradient> shadeLight;
		float meterBuiltFor = -1.f;
		float controlBuiltFor = -1.f;
		// Ring, glow and shaded disc, and the two texts, as bitmaps.
		KnobPicture face;
		KnobPicture nameText;
		KnobPicture valueText;
	} made;

	// --- Value ---
	float getValue() const override;
	void setValue(float v) override;
	float getValueReadout() const;
	void setValueMin(float v);
	void setValueMax(float v);
	void setDecimalPlaces(int places);
	void setOutSize(float size);
	void setInSize(float size);
	void setBuddyValue(float v);
	void setOverBuddy(bool flag);
	void setDrawInd(bool flag);
	void setDrawIndicatorOverKnob(bool flag);
	void setKnobColor(CColor colour);
	void setIndicatorColor(CColor colour);
	void setHasBuddy(bool flag);
	void setMeterStyle(MeterStyle style) { meterStyle = style; }
	void setControlStyle(ControlStyle style);
	// The live level; see the meter styles above.
	void setMeter(float m);
	// Tints the knob from yellow (0) to red (1) for about 160 ms.
	void flashKnob(float colour);
	void setDragging(bool flag);
	// Where an inner knob belongs, in this knob's parent coordinates.
	CRect getBuddyRect() const;
	// The readout of the value (or of the buddy while over the inner knob)
	// as the knob shows it.
	void formatValueText(char* out, size_t size, bool inKnob) const;

	// --- Views and controls ---
	void setCalibrate(bool flag) override;
	void afterResize() override;
	void setupFont() override;
	void drawView(CDrawContext* context, CRect rect) override;
	void increment(float step) override;
	void decrement(float step) override;
	CBaseObject* newCopy() const override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseUp(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;

	// The angle, in degrees clockwise from three o'clock, of a value.
	static double valueAngle(double v) { return 135 + 270 * v; }
	// The ring sector from value p to q between the outer and inner boxes;
	// null when the context makes no path.
	static CGraphicsPath* createPartEllipse(const CRect& outer, const CRect& inner, double p, double q,
	                                        CDrawContext* context);
	// The pointer wedge: from angle a - 1 on the outer box to a + spread on
	// the inner, along the inner back to a - spread, to a + 1 on the outer.
	static void drawWedge(CDrawContext* context, const CRect& outer, const CRect& inner, double a,
	                      double spread, const CColor& fill);
	// The ring (A), inner ring (B), knob (E) and text strip (T) of a square.
	struct Boxes
	{
		CRect ring, inner, knob, text;
	};
	Boxes boxesOf(const CRect& square) const;

protected:
	// For newCopy: every setting and state, none of the made objects; the
	// copy's mixins are pointed at it by adopt().
	QVMeterKnob(const QVMeterKnob& other) = default;
	void adopt();
	void init();
	void endCalibration();
	void releasePaths();
	void step(float delta);
	void drawStaticContent(CDrawContext* context, const CRect& square);
	void drawKnob(CDrawContext* context, const CRect& box);
	void drawMeterIndicator(CDrawContext* context, const CRect& ring, const CRect& inner);
	void drawControlIndicator(CDrawContext* context, const CRect& ring, const CRect& inner);
	void drawTexts(CDrawContext* context, const Boxes& b);
	// A label drawn through its picture.
	void drawText(CDrawContext* context, KnobPicture& picture, const CRect& rect, const char* text,
	              VSTGUI::CFontDesc* font, const CColor& colour);
	// The disc colour of both knobs: the knob colour lit when hovered,
	// greened while calibrating, darkened when not active.
	CColor discColour(double hoverLight) const;
	void fillSector(CDrawContext* context, VSTGUI::SharedPointer<CGraphicsPath>& cached, const CRect& ring,
	                const CRect& inner, double p, double q, bool rebuild, const CColor& fill);
};
