/*
 * Draws line icons for a set of small buttons. Each constructor sets how the button behaves, and
 * drawImage fits a square into the view, adds lines and shapes to a path in fractions of that
 * square, and lets strokeIcon stroke it. State is shown through colour, opacity or size, depending
 * on the button. The close button differs in working on closeRect, a corner area that is computed
 * on attaching and again on each resize, before it is used for drawing and for the exit test.
 */
#include "toolkit/controls/QVIconButtons.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;
using controlpaint::addLine;
using controlpaint::addPolyline;
using controlpaint::iconSquare;
using controlpaint::strokeIcon;

namespace {

const CColor kWhite(255, 255, 255, 255);

// rect grown about its centre by the factor.
CRect grown(const CRect& rect, double factor)
{
	// Width and height scale alike: 20 x 10 with a factor of 1.5 becomes 30 x 15 around the same
	// centre.
	const CPoint c = rect.getCenter();
	const double w = rect.getWidth() * factor / 2;
	const double h = rect.getHeight() * factor / 2;
	return CRect(c.x - w, c.y - h, c.x + w, c.y + h);
}

} // namespace

// --- QVAutoButton ---

QVAutoButton::QVAutoButton(const CRect& rect, IControlListener* listener, long tag, float scale,
                           QVTipMan* tipMan)
    : QVButton(rect, listener, tag, nullptr, "Auto Select", scale, tipMan, "On", "Off")
{
	// The latched state is shown by the icon's own colour in drawImage.
	setDrawLatchedOverlay(false);
	setPushButton(true);
	setLatchButton(true);
}

void QVAutoButton::drawImage(CDrawContext* context)
{
	CRect r = iconSquare(getViewSize(), 0.55);
	// A flash enlarges the icon, four times less when a latching button is off: a level of 10
	// gives 1.125 there and 1.5 otherwise.
	if (flashLevel != 0.f)
		r = grown(r, value <= 0.f && latchButton ? 1 + flashLevel / 80.0 : 1 + flashLevel / 20.0);
	// Three looks by value: up to 0.5 the off colour, above 0.5 the on colour at 0.6, above 0.7
	// the on colour at 0.8, or at full opacity under the mouse. Hover changes the colour only in
	// the last case.
	CColor colour = offColor;
	if (value > 0.7f)
		colour = alpha(onColor, mouseOver ? 1.0 : 0.8);
	else if (value > 0.5f)
		colour = alpha(onColor, 0.6);
	strokeIcon(context, colour, scaler, [&](CGraphicsPath* path) {
		path->addEllipse(r);
		addPolyline(
		    path, {getPointOnRect(r, 0.28, 0.7), getPointOnRect(r, 0.5, 0.26), getPointOnRect(r, 0.72, 0.7)});
		// At this height the legs of the letter stand at 0.37 and 0.63, so the crossbar just
		// reaches past both.
		addLine(path, r, 0.35, 0.52, 0.65, 0.52);
	});
}

// --- QVTopMost ---

QVTopMost::QVTopMost(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan)
    : QVButton(rect, listener, tag, nullptr, "On Top", scale, tipMan, "On", "Off")
{
	setDrawLatchedOverlay(false);
	setPushButton(true);
	setLatchButton(true);
}

void QVTopMost::drawImage(CDrawContext* context)
{
	CRect r = iconSquare(getViewSize(), 0.5, 1.2);
	if (flashLevel != 0.f)
		r = grown(r, 1 + flashLevel / 20.0);
	// When on, the value itself is the opacity, so 0.6 draws fainter than 1.
	strokeIcon(context, value > 0.5f ? alpha(onColor, value) : offColor, scaler, [&](CGraphicsPath* path) {
		addLine(path, r, 0, 0, 1, 0);
		for (double y : {0.33, 0.67, 1.0})
			addLine(path, r, 0.2, y, 0.8, y);
	});
}

// --- QVLEDButton ---

QVLEDButton::QVLEDButton(const CRect& rect, IControlListener* listener, long tag, float scale,
                         QVTipMan* tipMan)
    : QVButton(rect, listener, tag, nullptr, "LED", scale, tipMan, "On", "Off")
{}

void QVLEDButton::drawImage(CDrawContext* context)
{
	const CRect r = iconSquare(getViewSize(), 0.7);
	// On and off differ only in the opacity of white; the button's on and off colours play no
	// part.
	strokeIcon(context, alpha(kWhite, value > 0.5f ? 0.9 : 0.4), scaler, [&](CGraphicsPath* path) {
		// The upper half of an ellipse forms the dome, and the two side lines continue down from a
		// quarter of the height.
		path->addArc(getSmallerRect(r, 0.5, 0.5, 1), 180, 360, true);
		addLine(path, r, 0.25, 0.25, 0.25, 0.7);
		addLine(path, r, 0.75, 0.25, 0.75, 0.7);
		addLine(path, r, 0.15, 0.7, 0.85, 0.7);
		addLine(path, r, 0.37, 0.7, 0.37, 0.95);
		// This lead is slightly longer than the other, 0.3 of the height against 0.25.
		addLine(path, r, 0.63, 0.7, 0.63, 1.0);
	});
}

// --- QVFWButton ---

QVFWButton::QVFWButton(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan)
    : QVButton(rect, listener, tag, nullptr, "Update Firmware", scale, tipMan, "---", "---")
{
	pushButton = true;
}

void QVFWButton::drawImage(CDrawContext* context)
{
	// The pins stick out by a quarter of the square on each side, so the whole icon is 1.5 times
	// this square. That leaves room for them inside the view.
	const CRect r = iconSquare(getViewSize(), 0.4);
	strokeIcon(context, alpha(kWhite, 0.9), scaler, [&](CGraphicsPath* path) {
		path->addRect(r);
		// Each pass adds one pin to each of the four sides.
		for (double p : {0.05, 0.34, 0.66, 0.95})
		{
			addLine(path, r, p, 0, p, -0.25);
			addLine(path, r, p, 1.0, p, 1.25);
			addLine(path, r, 0, p, -0.25, p);
			addLine(path, r, 1.0, p, 1.25, p);
		}
	});
}

// --- QVManualButton ---

QVManualButton::QVManualButton(const CRect& rect, IControlListener* listener, long tag, float scale,
                               QVTipMan* tipMan)
    : QVButton(rect, listener, tag, nullptr, "Open Manual", scale, tipMan, "---", "---")
{
	pushButton = true;
}

void QVManualButton::drawImage(CDrawContext* context)
{
	const CRect page = iconSquare(getViewSize(), 0.6, 0.8);
	strokeIcon(context, alpha(iconColor, 0.9), scaler, [&](CGraphicsPath* path) { path->addRect(page); });
	// The font already set in the context is kept and only its size follows the page: a page 50
	// high gives a size of 40.
	context->setFont(context->getFont(), 0.8 * page.getHeight());
	context->setFontColor(alpha(kWhite, 0.9));
	context->drawString("?", page, kCenterText, true);
}

// --- QVCloseButton ---

QVCloseButton::QVCloseButton(const CRect& rect, IControlListener* listener, long tag, float scale,
                             QVTipMan* tipMan)
    : QVButton(rect, listener, tag, nullptr, nullptr, scale, tipMan, "Close", "Close")
{
	pushButton = true;
	setAlwaysMouseExit(true);
}

void QVCloseButton::afterAttached()
{
	// Computed here too, because the first draw may come before any resize and closeRect would
	// still be empty.
	closeRect = placeCornerArea();
	QVButton::afterResize();
}

void QVCloseButton::afterResize()
{
	closeRect = placeCornerArea();
	QVButton::afterResize();
}

void QVCloseButton::drawOverlay(CDrawContext* context)
{
	if (mouseOver)
		makeFlushButton(context, closeRect, 0, 0, alpha(CColor(255, 0, 0, 255), 0.4), false);
}

void QVCloseButton::drawImage(CDrawContext* context)
{
	const CRect r = iconSquare(closeRect, 0.5);
	if (drawFrame)
	{
		CColor none = kTransparentCColor;
		makeHoverButton(context, closeRect, 1, scaler, none, 1, 1, false, false);
	}
	// Left out under the mouse, where drawOverlay fills the same area in red, so the two fills do
	// not mix.
	if (offColor != kTransparentCColor && !mouseOver)
		makeFlushButton(context, closeRect, 0, 0, offColor, false);
	strokeIcon(context, kWhite, scaler, [&](CGraphicsPath* path) {
		addLine(path, r, 0, 0, 1, 1);
		addLine(path, r, 0, 1, 1, 0);
	});
}

CMouseEventResult QVCloseButton::onMouseExited(CPoint& where, const CButtonState&)
{
	// Leaving is judged against the corner area, not the whole view.
	return exitArea(where, closeRect);
}
