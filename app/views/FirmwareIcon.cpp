/*
 * Draws a two-part update badge over the button and records a modifier press. Bar and dot are both
 * cut from one strip, so they stay aligned at any view size, and both go into one path filled in a
 * single call.
 */
#include "app/views/FirmwareIcon.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

namespace {

CRect badgeStrip(const CRect& view)
{
	// The shift is 15% of the strip's own width: a 15 px strip moves 2.25 px left.
	CRect r = QVDrawTools::getSmallerRect(view, 0.15, 0.5, 5);
	r.offset(-0.15 * r.getWidth(), 0);
	return r;
}

} // namespace

CRect FirmwareIcon::badgeBar(const CRect& view) { return getSmallerRect(badgeStrip(view), 0.5, 0.7, 1); }

CRect FirmwareIcon::badgeDot(const CRect& view) { return getSmallerRect(badgeStrip(view), 0.5, 0.2, 10); }

void FirmwareIcon::drawSticker(CDrawContext* context)
{
	if (!updateBadge)
		return;
	auto path = owned(context->createGraphicsPath());
	if (!path)
		return;
	path->addRect(badgeBar(getViewSize()));
	path->addRect(badgeDot(getViewSize()));
	context->setFillColor(cb(CColor(255, 0, 0, 255), CColor(255, 255, 0, 255), 0.5));
	context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}

CMouseEventResult FirmwareIcon::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	// Set before the base handler runs, so whatever it calls already sees this press's modifiers.
	modifierClick = (buttons & kShift) && (buttons & kControl);
	return QVSVG_Button::onMouseDown(where, buttons);
}
