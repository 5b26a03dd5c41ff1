/*
 * Implements a small knob that shares its place with an outer knob and passes value and hover on
 * to it. link connects the two at construction, and from then on setValue hands each value to the
 * outer knob before storing it. Mouse events are split by a circle test: inside it this knob takes
 * the hover, outside it an enter event goes to the outer knob. With no outer knob, these paths
 * fall back to this knob alone.
 */
#include "toolkit/knobs/QVMeterKnobInside.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>

using namespace VSTGUI;

QVMeterKnobInside::QVMeterKnobInside(const CRect& rect, IControlListener* listener, long tag,
                                     const char* name, const char* tipTitle, const char* unit, float min,
                                     float max, int decimals, float defaultValue, float scale,
                                     QVTipMan* tipMan, QVMeterKnob* outer)
    : QVMeterKnob(rect, listener, tag, name, tipTitle, unit, min, max, decimals, defaultValue, scale, tipMan,
                  nullptr)
{
	// Linked in the body, once the base holds the value that link reads; a setValue made during
	// base construction would not reach this class's override.
	link(outer);
}

QVMeterKnobInside::QVMeterKnobInside(const CRect& rect, IControlListener* listener, QVParameter p,
                                     QVTipMan* tipMan, QVMeterKnob* outer)
    : QVMeterKnob(rect, listener, p, tipMan)
{
	link(outer);
}

void QVMeterKnobInside::link(QVMeterKnob* outer)
{
	outerKnob = outer;
	if (!outer)
		return;
	outer->setBuddyValue(getValue());
	outer->setHasBuddy(true);
}

CBaseObject* QVMeterKnobInside::newCopy() const
{
	auto* copy = new QVMeterKnobInside(*this);
	copy->adopt();
	return copy;
}

void QVMeterKnobInside::setValue(float v)
{
	if (outerKnob)
		outerKnob->setBuddyValue(v);
	CControl::setValue(v);
}

CPoint QVMeterKnobInside::getCenter() { return outerKnob ? outerKnob->getViewCenter() : getViewCenter(); }

bool QVMeterKnobInside::insideCircle(const CPoint& where) const
{
	const CPoint c = getViewSize().getCenter();
	// The circle is as wide as the view: at 40 wide the radius is 20, so a point 15 right of and
	// 15 below the centre, 21.2 away, is outside it.
	return std::hypot(where.x - c.x, where.y - c.y) < getWidth() / 2;
}

CMouseEventResult QVMeterKnobInside::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
	if (insideCircle(where))
	{
		setHover(true);
		if (enabled && outerKnob)
			outerKnob->setOverBuddy(true);
		return kMouseEventHandled;
	}
	setHover(false);
	return outerKnob ? outerKnob->onMouseEntered(where, buttons) : kMouseEventHandled;
}

CMouseEventResult QVMeterKnobInside::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	// Moving from a corner into the circle stays within the view and brings no new enter event, so
	// the hover changes hands here.
	if (insideCircle(where) && !mouseOver)
	{
		setHover(true);
		if (outerKnob)
			outerKnob->setHover(false);
	}
	return QVMeterKnob::onMouseMoved(where, buttons);
}

CMouseEventResult QVMeterKnobInside::onMouseExited(CPoint& where, const CButtonState&)
{
	setHover(false);
	if (outerKnob)
		outerKnob->setOverBuddy(false);
	tipMouseExited(where);
	return kMouseEventHandled;
}

void QVMeterKnobInside::drawView(CDrawContext* context, CRect rect)
{
	const CRect r = getSmallerRect(rect, 0.9, -1, 3);
	const double s = getScaler();
	context->setDrawMode(kAntiAliasing | kNonIntegralMode);
	context->setLineWidth(0.7 * s);
	context->setFrameColor(kBlackCColor);
	context->setFillColor(discColour(0.3));
	context->drawEllipse(r, kDrawFilledAndStroked);
	const CRect k = getSmallerRect(r, 0.5, -1, 3);
	drawWedge(context, r, k, valueAngle(getValue()), 35, cb(indicatorColour, kBlackCColor, active ? 0 : 0.5));
}
