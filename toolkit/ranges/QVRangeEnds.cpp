/*
 * Keeps the two ends, the hover flags and the drag offset for the range controls. A move outside a
 * drag picks the nearer end, grab fixes its distance to the pointer, and later moves pass through
 * moveActive to the listener. Derived classes supply fraction and may extend endsChanged.
 */
#include "toolkit/ranges/QVRangeEnds.h"

#include <cmath>

using namespace VSTGUI;

namespace {

bool changeEnd(float& end, float v)
{
	if (v == end)
		return false;
	end = v;
	return true;
}

// Hovering one end leaves the other.
bool changeOver(bool& over, bool& other, bool on)
{
	if (on == over)
		return false;
	over = on;
	if (on)
		other = false;
	return true;
}

} // namespace

QVRangeEnds::QVRangeEnds(const CRect& rect, IControlListener* listener, long tag, float scale,
                         QVTipMan* tipMan, float tipScale)
    : QVControl(rect, listener, tag, scale), QVTipExt(this, tipMan), tipScale(tipScale)
{
	showValue = true;
}

void QVRangeEnds::setRangeMin(float v)
{
	if (changeEnd(rangeMin, normalize(v)))
		endsChanged();
}

void QVRangeEnds::setRangeMax(float v)
{
	if (changeEnd(rangeMax, normalize(v)))
		endsChanged();
}

// Unlike setRangeMin, this calls setDirty directly and not endsChanged, so whatever a derived
// class adds there doesn't run. The same holds for setMax.
void QVRangeEnds::setMin(float v)
{
	if (changeEnd(rangeMin, v))
		setDirty(true);
}

void QVRangeEnds::setMax(float v)
{
	if (changeEnd(rangeMax, v))
		setDirty(true);
}

void QVRangeEnds::setOverMin(bool on)
{
	if (changeOver(overMin, overMax, on))
		endsChanged();
}

void QVRangeEnds::setOverMax(bool on)
{
	if (changeOver(overMax, overMin, on))
		endsChanged();
}

void QVRangeEnds::updateTip()
{
	if (overMin)
		processMouseMoved(tipScale * rangeMin, 1, true);
	else if (overMax)
		processMouseMoved(tipScale * rangeMax, 2, true);
}

void QVRangeEnds::hover(float f)
{
	// At equal distance the upper end wins: with ends 0.25 and 0.75, a pointer at 0.5 takes 0.75.
	if (std::fabs(f - rangeMax) > std::fabs(f - rangeMin))
		setOverMin(true);
	else
		setOverMax(true);
	updateTip();
}

void QVRangeEnds::grab(float f)
{
	dragging = true;
	// Grabbing a lower end of 0.25 at 0.3 stores -0.05, so a pointer at 0.4 puts the end at 0.35.
	grabOffset = (overMin ? rangeMin : rangeMax) - f;
}

CMouseEventResult QVRangeEnds::onMouseMoved(CPoint& where, const CButtonState&)
{
	const float f = fraction(where);
	if (!dragging)
		hover(f);
	else if (overMin || overMax)
	{
		moveActive(f + grabOffset);
		updateTip();
	}
	return kMouseEventHandled;
}

// The control value is set before valueChanged because it tells the listener which end moved.
void QVRangeEnds::moveActive(float v)
{
	if (overMin)
	{
		setRangeMin(v);
		setValue(0);
	}
	else
	{
		setRangeMax(v);
		setValue(1);
	}
	valueChanged();
}

CMouseEventResult QVRangeEnds::onMouseExited(CPoint& where, const CButtonState&)
{
	setOverMin(false);
	setOverMax(false);
	tipMouseExited(where);
	return kMouseEventHandled;
}

CMessageResult QVRangeEnds::notify(CBaseObject* sender, IdStringPtr message)
{
	tipNotify(sender, message);
	return kMessageNotified;
}
