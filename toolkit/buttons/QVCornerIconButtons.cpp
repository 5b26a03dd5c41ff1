/*
 * Draws three push buttons whose symbol and hover face occupy just a corner area of the view.
 * Attaching and resizing both compute iconRect through placeCornerArea, and the drawing and
 * mouse-exit code read it, so it has to be set before they run. The dots paint their hover face
 * inside drawImage, while the other two paint it in drawOverlay.
 */
#include "toolkit/buttons/QVCornerIconButtons.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;
using controlpaint::addLine;
using controlpaint::iconSquare;
using controlpaint::strokeIcon;

// --- QVCornerIconButton ---

QVCornerIconButton::QVCornerIconButton(const CRect& size, IControlListener* listener, long tag, float scale,
                                       QVTipMan* tipMan, const char* tipText)
    : QVButton(size, listener, tag, nullptr, nullptr, scale, tipMan, tipText, tipText)
{
	pushButton = true;
}

// Attaching goes through the resize path because iconRect has no useful value until
// placeCornerArea has run once.
void QVCornerIconButton::afterAttached() { afterResize(); }

void QVCornerIconButton::afterResize()
{
	// Placed before the base class does its own resize work, so whatever that work triggers
	// already finds the new iconRect.
	iconRect = placeCornerArea();
	QVButton::afterResize();
}

CMouseEventResult QVCornerIconButton::onMouseExited(CPoint& where, const CButtonState&)
{
	return exitArea(where, iconRect);
}

void QVCornerIconButton::drawHoverFace(CDrawContext* context, const CRect& rect)
{
	if (mouseOver)
		makeFlushButton(context, rect, 0, 0, alpha(CColor(255, 255, 255, 255), 0.1), false);
}

// --- QVDotDotDot ---

QVDotDotDot::QVDotDotDot(const CRect& size, IControlListener* listener, long tag, float scale,
                         QVTipMan* tipMan)
    : QVCornerIconButton(size, listener, tag, scale, tipMan, "Advanced Settings")
{}

QVDotDotDot::~QVDotDotDot() = default;

void QVDotDotDot::drawImage(CDrawContext* context)
{
	drawHoverFace(context, iconRect);
	const CRect sq = iconSquare(iconRect, 0.8);
	const CRect dot = getSmallerRect(sq, 1.0 / 6, 1.0 / 6, 2);
	context->setFillColor(CColor(255, 255, 255, 255));
	// The offsets count in dot widths, which leaves one width between neighbours. In a 24 pixel
	// square a dot is 4 wide and the shifts are 2, 10 and 18.
	for (double widths : {0.5, 2.5, 4.5})
	{
		// Shifts a fresh copy each time; moving dot itself would add the offsets up.
		CRect d = dot;
		d.offset(widths * dot.getWidth(), 0);
		context->drawEllipse(d, kDrawFilled);
	}
}

// --- QVMinimizeButton ---

QVMinimizeButton::QVMinimizeButton(const CRect& size, IControlListener* listener, long tag, float scale,
                                   QVTipMan* tipMan)
    : QVCornerIconButton(size, listener, tag, scale, tipMan, "Minimize")
{}

QVMinimizeButton::~QVMinimizeButton() = default;

void QVMinimizeButton::drawOverlay(CDrawContext* context) { drawHoverFace(context, iconRect); }

void QVMinimizeButton::drawImage(CDrawContext* context)
{
	// The line's ends are fractions of the square, so 0,1 to 1,1 runs along its lower edge.
	strokeIcon(context, iconColor, scaler,
	           [&](CGraphicsPath* path) { addLine(path, iconSquare(iconRect, 0.5), 0, 1, 1, 1); });
}

// --- QVMaximizeButton ---

QVMaximizeButton::QVMaximizeButton(const CRect& size, IControlListener* listener, long tag, float scale,
                                   QVTipMan* tipMan)
    : QVCornerIconButton(size, listener, tag, scale, tipMan, "Maximize")
{}

QVMaximizeButton::~QVMaximizeButton() = default;

void QVMaximizeButton::drawOverlay(CDrawContext* context) { drawHoverFace(context, iconRect); }

void QVMaximizeButton::drawImage(CDrawContext* context)
{
	strokeIcon(context, iconColor, scaler,
	           [&](CGraphicsPath* path) { path->addRect(iconSquare(iconRect, 0.45)); });
}
