/*
 * Shows a control's help links as a strip of icons and opens the one clicked. toggleHelp() records
 * the item and the point; the next draw only places the view, and the one after it starts the
 * timer, takes the alpha from level and paints. Timer ticks call fadeTick() and redraw, and the
 * draw that finds level at 0 hides the view. Drawing also refreshes linkCount, which stripRect()
 * reads, so the strip matches the item only after a draw.
 */
#include "toolkit/views/QV_Help_View.h"

#include "core/services/QVOS.h"
#include "core/services/QV_Log.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CGraphicsPath.h"
#include "toolkit/draw/QVDrawTools.h"
#include "toolkit/vector/QV_SVG_BaseObject.h"

#include <cstring>

using namespace VSTGUI;

namespace {

constexpr uint32_t kFadePeriod = 120;

// Right and bottom edges are excluded, so neighbouring thirds do not claim the same point: x 30
// belongs to 30..60, not to 0..30.
bool inside(const CRect& r, const CPoint& p)
{
	return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

QV_Help_View::QV_Help_View(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	useFont("Arial", 9, &scaler);
	labelOwner = this;
	ext = this;
	firstPeriod = 1500;
	period = kFadePeriod;
	useCache = false;
	setCanSee(false);
}

void QV_Help_View::toggleHelp(QVExt* item, CPoint point)
{
	// A null item while hidden also matches, and just hides again.
	if (helpItem == item)
	{
		hide();
		return;
	}
	helpItem = item;
	setCanSee(true);
	setDirty(true);
	setAlphaValue(1.f);
	level = 1;
	startRequested = true;
	placePending = true;
	helpPoint = point;
	itemHasVideo = item && item->helpVideo[0] != 0;
	setDirty(true);
}

void QV_Help_View::hide()
{
	helpItem = nullptr;
	setCanSee(false);
}

CRect QV_Help_View::third(int index) const
{
	const CRect v = getViewSize();
	const double w = v.getWidth() / 3;
	return CRect(v.left + index * w, v.top, v.left + (index + 1) * w, v.bottom);
}

int QV_Help_View::itemLinks() const
{
	return helpItem ? (helpItem->helpPage > 0) + (helpItem->helpVideo[0] != 0) : 0;
}

CRect QV_Help_View::stripRect() const
{
	CRect strip = getViewSize();
	strip.right = strip.left;
	if (linkCount == 0)
		return strip;
	// In a view 90 wide, two links give a strip 60 wide before the inset.
	strip.right += getViewSize().getWidth() * linkCount / 3;
	return QVDrawTools::getSmallerRect(strip, static_cast<int>(getScaler()), -1);
}

void QV_Help_View::place()
{
	CRect r = getViewSize();
	const CPoint centre = r.getCenter();
	// Puts the bottom centre on the click: a 90 by 30 view clicked at (200, 100) spans x 155 to
	// 245 and y 70 to 100.
	r.offset(helpPoint.x - centre.x, helpPoint.y - centre.y - r.getHeight() / 2);
	// Without a video only the left third can hold an icon; the shift of 22.5 moves that third to
	// 177.5..207.5, back over the click at 200.
	if (!itemHasVideo)
		r.offset(r.getWidth() / 4, 0);
	if (CFrame* frame = getFrame())
		QVDrawTools::constrainRectInRect(r, frame->getViewSize());
	setViewSize(r);
	setMouseableArea(r);
	raisePending = true;
	placePending = false;
	setDirty(true);
}

void QV_Help_View::drawView(CDrawContext* context, CRect)
{
	if (placePending)
	{
		place();
		return;
	}
	startIfRequested(this);
	if (level <= 0)
	{
		setAlphaValue(1.f);
		hide();
		return;
	}
	setAlphaValue(static_cast<float>(level));

	linkCount = itemLinks();
	const CRect strip = stripRect();
	// Only the strip takes the mouse, not the empty thirds beside it.
	setMouseableArea(strip);
	const float s = getScaler();
	if (auto path = owned(context->createRoundRectGraphicsPath(strip, 1.5 * s)))
	{
		context->setFillColor(CColor(0, 0, 0, 178));
		context->drawGraphicsPath(path, CDrawContext::kPathFilled);
		context->setFrameColor(CColor(127, 127, 127, 255));
		context->setLineWidth(1);
		context->drawGraphicsPath(path, CDrawContext::kPathStroked);
	}
	if (!helpItem)
		return;
	bool missing = false;
	if (helpItem->helpPage != 0 && manualIcon)
		missing |= !manualIcon->draw(context, QVDrawTools::getSmallerRect(third(0), 0.7, 0.7, 3), 3,
		                             kTransparentCColor, false, 0);
	if (helpItem->helpVideo[0] && videoIcon)
		missing |= !videoIcon->draw(context, QVDrawTools::getSmallerRect(third(videoThird()), 0.7, 0.4, 3), 3,
		                            kTransparentCColor, false, 0);
	// An icon the store has not built yet: drawn again once it has.
	if (missing)
		setDirty(true);
}

std::string QV_Help_View::linkAt(CPoint point) const
{
	if (!helpItem)
		return {};
	if (helpItem->helpPage != 0 && inside(third(0), point))
		return manualPrefix + std::to_string(helpItem->helpPage);
	if (itemHasVideo && inside(third(videoThird()), point))
	{
		// A query already in helpVideo is extended: "v?t=5" becomes "v?t=5&rel=0", while "v"
		// becomes "v?rel=0".
		std::string link = std::string(videoPrefix) + helpItem->helpVideo;
		return link + (link.find('?') != std::string::npos ? "&rel=0" : "?rel=0");
	}
	return {};
}

CMouseEventResult QV_Help_View::onMouseDown(CPoint& where, const CButtonState&)
{
	// Read before hide(), which clears helpItem. A non-empty link means helpItem is set, so it is
	// used unchecked below.
	const std::string link = linkAt(where);
	if (!link.empty())
	{
		if (link.size() > kMaxLink)
			QV_Log::Get().i_writeToLog("Help link too long, not opened:", link.c_str());
		else
			QVOS::openWithDesktop(link.c_str());
		if (helpItem->helpPage != 0 && inside(third(0), where) && helpItem->mouseOver)
		{
			helpItem->mouseOver = false;
			helpItem->clearCache();
			helpItem->owner->invalid();
		}
	}
	hide();
	return kMouseEventHandled;
}

CMouseEventResult QV_Help_View::onMouseMoved(CPoint&, const CButtonState&)
{
	// Once fading has begun, the pointer restores full opacity and stops the timer; leaving the
	// strip requests a new start.
	if (level < 1)
	{
		level = 1;
		setAlphaValue(1.f);
		if (timer)
			timer->stop();
		invalid();
	}
	return kMouseEventHandled;
}

CMouseEventResult QV_Help_View::onMouseExited(CPoint&, const CButtonState&)
{
	// After a click has hidden the strip, an exit must not request the timer again.
	if (getCanSee())
	{
		level = 1;
		startRequested = true;
		invalid();
	}
	return kMouseEventHandled;
}

CMessageResult QV_Help_View::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!CVSTGUITimer::isFiring(timer, sender, message))
		return QVControl::notify(sender, message);
	fadeTick();
	invalid();
	return kMessageNotified;
}

void registerHelpViewOfFrame(VSTGUI::CFrame* frame, QV_Help_View* view)
{
	if (frame)
		frame->setHelpOverlay(view);
}
