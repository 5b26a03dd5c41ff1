/*
 * Draws the switch by picking the artwork of the current state and painting it over an optional
 * rounded fill. Size follows hover and flash as on the vector-drawn buttons, but without their
 * weaker swell for a latch that is off.
 */
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"

#include "toolkit/controls/ControlPaint.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"

using namespace VSTGUI;

QVSVG_MutliValueSwitch::QVSVG_MutliValueSwitch(const CRect& rect, IControlListener* listener, long tag,
                                               const char* tipTitle, float scale, QVTipMan* tipMan)
    : QVMultiValueSwitch(rect, listener, tag, tipTitle, scale, tipMan), QVSVG_Common(this)
{}

void QVSVG_MutliValueSwitch::drawView(CDrawContext* context, CRect rect)
{
	rect = faceRect(rect, scaleX, scaleY, mouseOver);
	if (flashLevel != 0 && sizeFactor != 0)
	{
		const double f = (flashLevel / 20 + sizeFactor) / sizeFactor;
		rect = getSmallerRect(rect, f, f, 3);
	}
	const double activeF = active ? 1 : 0;
	if (isSet(fillColor))
	{
		// A push button that does not latch ignores its value: 1.0 active, 0.7 inactive. Otherwise
		// an active switch gets 1.0 on and 0.5 off, an inactive one 0.7 and 0.2.
		const double opacity =
		    pushButton && !latchButton ? 0.3 * activeF + 0.7 : 0.3 * activeF + 0.2 + (value > 0.5f ? 0.5 : 0);
		controlpaint::fillRoundRect(context, getViewSize(), cornerRadius * scaler, alpha(fillColor, opacity));
	}
	// A state out of range or without artwork shows just the fill.
	if (currentState < 0 || currentState >= stateCount || !stateArtwork[currentState])
		return;
	QV_SVG_BaseObject* art = stateArtwork[currentState];
	const float flash = flashTimer->level;
	bool drawn;
	if (!isSet(colour))
	{
		const CColor tint = flash > 0.1f ? cb(onColor, flashColor, flash) : onColor;
		drawn = art->draw(context, rect, 3, tint, false, colourMode, CRect(), 0, CPoint(),
		                  static_cast<float>((1 - activeF) * 0.8));
	}
	else
	{
		const CColor tint = alpha(flash > 0.1f ? cb(colour, flashColor, flash) : colour, 0.5 + 0.5 * activeF);
		drawn = art->draw(context, rect, 3, tint, false, 0, CRect(), 0, CPoint(), enabled ? 0.f : 1.f);
	}
	// Unfinished artwork needs another pass.
	if (!drawn)
		setDirty(true);
}
