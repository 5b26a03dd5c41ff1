/*
 * Moves a level up and down on a 100 ms timer and blends the face colour by it. notify changes
 * pulseLevel and pulseDirection, and drawFace reads the level. Attaching starts the timer whatever
 * the value; after an accepted click it runs only if the button is on.
 */
#include "toolkit/buttons/QVPulsingTextButton.h"

using namespace VSTGUI;

namespace {

constexpr uint32_t kPulsePeriod = 100;

} // namespace

QVPulsingTextButton::QVPulsingTextButton(const CRect& size, IControlListener* listener, long tag,
                                         const char* caption, float scale, CColor captionColour,
                                         CColor offColour, CColor onColour, float fontSize, int style)
    : QVTextButton(size, listener, tag, caption, scale, captionColour, offColour, onColour, fontSize, nullptr,
                   nullptr, nullptr, nullptr, style)
{}

QVPulsingTextButton::~QVPulsingTextButton() = default;

CBaseObject* QVPulsingTextButton::newCopy() const
{
	auto* copy =
	    new QVPulsingTextButton(designRect, getListener(), getTag(), text, static_cast<float>(baseScaler),
	                            textColor, offLook, onLook, fontSize, style);
	copy->setValue(getValue());
	// Level and direction travel along so that the copy continues from the same point; its own
	// timer starts when it is attached.
	copy->pulseLevel = pulseLevel;
	copy->pulseDirection = pulseDirection;
	return copy;
}

void QVPulsingTextButton::afterAttached()
{
	if (!pulseTimer.exists())
		pulseTimer.start(kPulsePeriod);
	QVTextButton::afterAttached();
}

CMouseEventResult QVPulsingTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	CMouseEventResult result;
	if (!toggleClick(where, buttons, false, result))
		return result;
	pulseTimer.runIf(value > 0.5f, kPulsePeriod);
	return result;
}

CMessageResult QVPulsingTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!pulseTimer.fired(sender, message))
		return QVTextButton::notify(sender, message);
	// Steps shrink towards 1: from 0.5 the level goes to 0.61, then to about 0.70. The constant
	// 0.01 lets it reach 1 at all, and since it overshoots by less than 0.01 the step stays
	// positive on the way down.
	const float step = (1 - pulseLevel) * 0.2f + 0.01f;
	if (pulseDirection > 0)
	{
		// Turning round takes a tick of its own, during which the level stands still.
		if (pulseLevel < 1)
			pulseLevel += step;
		else
			pulseDirection = -1;
	}
	else if (pulseLevel > 0.6f)
		pulseLevel -= step;
	else
		pulseDirection = 1;
	setDirty(true);
	return kMessageNotified;
}

float QVPulsingTextButton::drawFace(CDrawContext* context)
{
	double t = 0;
	if (value > 0.5f)
		t = pulseLevel;
	else if (mouseOver)
		t = 0.3 * pulseLevel;
	// While off, hovering blends in 0.3 of the level, so a level of 0.8 gives 0.24.
	CColor face = cb(offLook, onLook, t);
	const CRect view = getViewSize();
	if (style == 0)
		makeFlushButton(context, view, 0.7 * scaler, scaler, face, false);
	else if (style == 1)
		makeHoverButton(context, view, 0.7 * scaler, 2.5 * scaler, face, 1.0, 0, false, false);
	return static_cast<float>(secondOffset * scaler);
}
