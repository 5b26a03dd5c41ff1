/*
 * Converts pointer positions into a slider value by measuring along one axis of the owner. A press
 * opens the edit and records grabOffset, moves turn the distance less that offset into a value,
 * and the release or a cancel closes the edit. The owner's editing flag carries the state between
 * these calls: without it a move is refused.
 */
#include "toolkit/ranges/QVNewSliderExt.h"

#include "toolkit/ranges/RangeHelp.h"
#include "toolkit/views/QVControl.h"

#include "core/state/HostWindowHooks.h"
#include "platform/gui/CFrame.h"

#include <cmath>

using namespace VSTGUI;

double QVNewSliderExt::extent() const
{
	const CRect r = owner->getViewSize();
	return orientation == 0 ? r.getHeight() : r.getWidth();
}

double QVNewSliderExt::distance(const CPoint& p) const
{
	const CRect r = owner->getViewSize();
	if (orientation == 0)
		return inverted ? p.y - r.top : r.bottom - p.y;
	return inverted ? r.right - p.x : p.x - r.left;
}

double QVNewSliderExt::handlePosition(float v) const
{
	const CRect r = owner->getViewSize();
	const double along = (travelStart + v * (travelEnd - travelStart)) * extent();
	if (orientation == 0)
		return inverted ? r.top + along : r.bottom - along;
	return inverted ? r.right - along : r.left + along;
}

// The flag guards both this and closeEdit, so begin and end calls stay paired even when a cancel
// is followed by a release.
void QVNewSliderExt::openEdit()
{
	if (owner->QVViewExt::editing)
		return;
	owner->QVViewExt::editing = true;
	sendBeginEdit();
	owner->setDirty(true);
}

void QVNewSliderExt::closeEdit()
{
	if (!owner->QVViewExt::editing)
		return;
	owner->QVViewExt::editing = false;
	sendEndEdit();
	owner->setDirty(true);
}

CMouseEventResult QVNewSliderExt::onMouseDownSlider(CPoint& where, const CButtonState& buttons)
{
	pressPoint = where;
	if (buttons.isDoubleClick())
	{
		value = defaultValue;
		owner->valueChanged();
		closeEdit();
		owner->setDirty(true);
		return kMouseEventHandled;
	}
	openEdit();
	// Keeps the handle from jumping to the pointer. With extent 100, travel 0.1 to 0.9 and value
	// 0.5, a press at distance 50 stores 50 - 40 = 10; a move to 66 then gives (66 - 10) / 100 /
	// 0.8 = 0.7.
	grabOffset = distance(where) - value * (travelEnd - travelStart) * extent();
	return kMouseEventHandled;
}

CMouseEventResult QVNewSliderExt::onMouseMovedSlider(CPoint& where, const CButtonState&)
{
	if (!owner->QVViewExt::editing)
		return kMouseEventNotImplemented;
	float v = static_cast<float>((distance(where) - grabOffset) / extent() / (travelEnd - travelStart));
	if (owner->bits != 0)
	{
		// Rounds to the nearest of 2^bits evenly spaced values: with 2 bits, 0.4 becomes floor(1.2
		// + 0.5) / 3 = 1/3. The clamp comes afterwards, so the limits hold even if they lie
		// between steps.
		const double s = std::ldexp(1.0, owner->bits) - 1.0;
		v = static_cast<float>(std::floor(v * s + 0.5) / s);
	}
	v = v < minValue ? minValue : v > maxValue ? maxValue : v;
	if (v == lastValue)
		return kMouseEventHandled;
	value = lastValue = v;
	owner->setDirty(true);
	owner->valueChanged();
	return kMouseEventHandled;
}

CMouseEventResult QVNewSliderExt::onMouseUpSlider(CPoint& where, const CButtonState& buttons)
{
	const bool carriesHelp = owner->helpPage != 0 || owner->helpVideo[0] != 0;
	if ((buttons & kRButton) && owner->helpView && where == pressPoint && carriesHelp)
		toggleHelpOf(*owner, where);
	closeEdit();
	return kMouseEventHandled;
}

CMouseEventResult QVNewSliderExt::onMouseEnteredSlider(CPoint&, const CButtonState&)
{
	owner->setHover(true);
	if (CFrame* frame = owner->getFrame())
		frame->setCursor(orientation == 0 ? kCursorVSize : kCursorHSize);
	return kMouseEventHandled;
}

CMouseEventResult QVNewSliderExt::onMouseExitedSlider(CPoint&, const CButtonState&)
{
	owner->setHover(false);
	if (CFrame* frame = owner->getFrame())
		frame->setCursor(kCursorDefault);
	return kMouseEventHandled;
}
