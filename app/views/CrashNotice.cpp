/*
 * Paints a dark notice with three lines of text and a Close button, and raises a flag when the
 * mouse goes down or up on that button. drawImage() works out buttonRect and the mouse methods
 * test it, so before the first draw no point can hit it.
 */
#include "app/views/CrashNotice.h"

#include "core/services/QV_Config.h"
#include "core/state/SharedState.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

CrashNotice::CrashNotice(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{}

void CrashNotice::afterAttached()
{
	const double h = getViewSize().getHeight();
	// A view 300 high gets text of size 15 and a title of size 20.
	textFont = makeOwned<CFontDesc>("Arial", h / 20);
	titleFont = makeOwned<CFontDesc>("Arial", h / 15);
}

CMouseEventResult CrashNotice::requestCloseAt(const CPoint& where)
{
	if (buttonRect.pointInside(where))
		oxuf.crashNoticeCloseRequest = 1;
	return kMouseEventHandled;
}

CMouseEventResult CrashNotice::onMouseDown(CPoint& where, const CButtonState&)
{
	return requestCloseAt(where);
}

CMouseEventResult CrashNotice::onMouseUp(CPoint& where, const CButtonState&) { return requestCloseAt(where); }

CMouseEventResult CrashNotice::onMouseMoved(CPoint& where, const CButtonState&)
{
	const bool over = buttonRect.pointInside(where);
	// Redraws only when the pointer crosses the button's edge, not on every move.
	if (over != buttonHovered)
	{
		buttonHovered = over;
		setDirty(true);
	}
	return kMouseEventHandled;
}

void CrashNotice::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	context->setFontColor(kWhiteCColor);
	context->setFillColor(alpha(kBlackCColor, 0.85));
	context->drawRect(v, kDrawFilled);
	// Without fonts only the dark background appears, and buttonRect stays as it was.
	if (!textFont || !titleFont)
		return;

	const double rowHeight = v.getHeight() * 0.1;
	const auto row = [&](int n) {
		// Rows start 5% down and are 10% high: in a view 400 high, row 2 starts at 20 + 80 = 100.
		const double top = v.top + v.getHeight() * 0.05 + n * rowHeight;
		return CRect(v.left, top, v.right, top + rowHeight);
	};
	context->setFont(titleFont);
	context->drawString("Crash during firmware update detected", row(0), kCenterText);
	context->setFont(textFont);
	context->drawString("OXC_log.txt has been copied to the desktop.", row(1), kCenterText);
	context->drawString(QV_Config::get().supportLine.c_str(), row(2), kCenterText);

	// Stored at each draw, so the clickable area follows a resize.
	buttonRect = getSmallerRect(v, 0.2, 0.1, 3);
	const CColor face = buttonHovered ? cb(kRedCColor, kWhiteCColor, 0.3) : kRedCColor;
	makeFlushButton(context, buttonRect, getScaler(), -1, face, false);
	context->setFontColor(kWhiteCColor);
	context->drawString("Close", buttonRect, kCenterText);
}
