/*
 * Draws one jack in layers, flash and light first, then the cached socket, then the pedal, and
 * keeps repaints small. An invalidation takes a snapshot of what the picture depends on and
 * compares it with the one last asked for; depending on the difference it repaints the whole jack,
 * the moving pedal parts or nothing. Drawing checks that this record still holds. A flash request
 * can be taken in either of the two, and the timer then fades the flash through notify.
 */
#include "app/views/OndixJack.h"

#include "app/views/HoverFlag.h"

#include "core/state/SharedState.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CButtonState.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CGraphicsPath.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

const CColor kWhite(255, 255, 255, 255);
// Yellow blended 40 % toward red.
const CColor kOrange(255, 153, 0, 255);

} // namespace

OndixJack::OndixJack(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale), QVTipExt(this, nullptr)
{
	setTipTexts("Select");
}

OndixJack::~OndixJack()
{
	// The timer was made with this object as its target, so it must not fire again once the jack
	// is gone.
	if (flashTimer)
		flashTimer->stop();
}

void OndixJack::clearCache()
{
	framePath = nullptr;
	releaseCache();
}

CRect OndixJack::pedalRect(const CRect& v, int kind)
{
	if (kind == kThreeButton || kind == kPiano)
	{
		CRect r = getSmallerRect(getShapedRect(v, 2.5, 3), kind == kThreeButton ? 0.75 : 0.7, -1, 3);
		// Lifts the drawing: at a height of 100 by 4 pixels for kThreeButton and by 3 for kPiano.
		r.offset(0, -(kind == kThreeButton ? 0.04 : 0.03) * r.getHeight());
		return r;
	}
	const CRect r = getSmallerRect(getShapedRect(getSmallerRect(v, 0.9, 0.9, 3), 3.0, 3), 0.85, -1, 3);
	return kind == kSustain ? getSmallerRect(r, 0.85, 1.0, 3) : r;
}

void OndixJack::startFlash()
{
	flashRequest = false;
	flashLevel = 1.f;
	if (!flashTimer)
		flashTimer = owned(new CVSTGUITimer(this, kFirstFlashPeriod, false));
	// An earlier flash may have left the period at kFlashPeriod, so the long first wait is set
	// again.
	flashTimer->setFireTime(kFirstFlashPeriod);
	flashTimer->start();
}

OndixJack::Shown OndixJack::shown() const
{
	const bool open = oxuf.numOpened.load() != 0;
	Shown now{};
	std::copy(std::begin(positions), std::end(positions), now.positions);
	// A waiting request already counts as full level, so one asked while the flash is at full
	// level shows no difference.
	now.flashLevel = flashRequest && open ? 1.f : flashLevel;
	now.view = getViewSize();
	now.artwork = artwork;
	now.pedalType = pedalType;
	now.selected = selected;
	now.mouseOver = mouseOver;
	now.pedalPresent = pedalPresent;
	now.resizing = resizing;
	now.open = open;
	return now;
}

void OndixJack::invalid()
{
	const Shown now = shown();
	const bool known = screenKnown;
	const Shown was = screenShows;
	screenShows = now;
	screenKnown = true;
	// The old snapshot with the new positions put in: if it equals the new one, nothing but the
	// positions can have changed.
	Shown still = was;
	std::copy(std::begin(now.positions), std::end(now.positions), still.positions);
	if (!known || !(still == now))
	{
		if (known && was.view != now.view)
			invalidRect(was.view);
		QVControl::invalid();
		return;
	}
	// A flash asked while lit only lasts longer: the picture stays.
	if (flashRequest)
		startFlash();
	setDirty(false);
	if (!artwork || !pedalPresent || pedalType > kDualButton)
		return;
	const PedalArt art = PedalArt::of(*artwork);
	const CRect dest = pedalRect(now.view, pedalType);
	// At this size most steps of a pedal move its drawing by a fraction of
	// a pixel: the screen keeps the positions it shows until they are seen
	// to move, so slow steps add up.
	if (largestMove(art, dest, pedalType, was.positions, now.positions) < kUnseenMove)
	{
		// screenShows already holds the new positions, so the old ones are put back. Three steps
		// of 0.2 pixels in one direction then add up to 0.6, and the third is repainted.
		std::copy(std::begin(was.positions), std::end(was.positions), screenShows.positions);
		return;
	}
	// The area at the old positions has to be wiped and the one at the new positions drawn; both
	// are clipped to the jack.
	for (const float* p : {was.positions, now.positions})
	{
		CRect r = movingArea(art, dest, pedalType, p);
		invalidRect(r.bound(now.view));
	}
}

void OndixJack::drawImage(CDrawContext* context)
{
	if (oxuf.numOpened.load() == 0)
	{
		screenKnown = false;
		return;
	}
	// A paint of a state the window was not asked for leaves the screen
	// mixed: the next invalidation repaints the whole jack.
	screenKnown = screenKnown && shown() == screenShows;
	if (flashRequest)
		startFlash();
	drawJack(context);
}

void OndixJack::drawSocket(CDrawContext* context, const CRect& v)
{
	const CRect place = getSmallerRect(v, 0.97, 0.9, 3);
	if (!cache)
	{
		// If no offscreen can be made, the cache stays empty: the socket is missing from this draw
		// and the next one tries again.
		if (auto offscreen = owned(COffscreenContext::create(getFrame(), v.getWidth(), v.getHeight(), 1.)))
		{
			const float s = getScaler();
			offscreen->beginDraw();
			offscreen->setDrawMode(kAntiAliasing | kNonIntegralMode);
			makeFlushButton(offscreen, CRect(0, 0, place.getWidth(), place.getHeight()),
			                (s - 1.f) * 0.5f + 1.f, 2 * s, alpha(kWhite, 0.2), resizing);
			offscreen->endDraw();
			cache = offscreen->getBitmap();
		}
	}
	if (!cache)
		return;
	context->drawBitmap(cache, place, CPoint(0, 0), 1.f);
	// A live resize draws a flat face every time and keeps none.
	if (resizing)
		releaseCache();
}

void OndixJack::drawJack(CDrawContext* context)
{
	const CRect v = getViewSize();
	const float s = getScaler();

	framePath = owned(context->createRoundRectGraphicsPath(getSmallerRect(v, 0.89, 0.825, 3), 1.8 * s));
	if (framePath)
	{
		if (flashLevel != 0 && !resizing)
		{
			context->setFillColor(alpha(kOrange, flashLevel * 0.2f));
			context->drawGraphicsPath(framePath, CDrawContext::kPathFilled);
		}
		const float light = (selected ? 0.15f : 0.f) + (mouseOver ? 0.1f : 0.f);
		context->setFillColor(alpha(kWhite, light));
		context->drawGraphicsPath(framePath, CDrawContext::kPathFilled);
		framePath = nullptr;
	}

	drawSocket(context, v);

	if (!pedalPresent || !artwork || pedalType > kDualButton)
		return;
	// A piece or set not built yet: draw again once the store has built it.
	if (!drawPedal(context, pedalRect(v, pedalType), pedalType, positions))
		setDirty(true);
}

CMessageResult OndixJack::notify(CBaseObject* sender, IdStringPtr message)
{
	if (flashTimer && sender == flashTimer && message && std::strcmp(message, kMsgTimer) == 0)
	{
		if (flashTimer->getFireTime() != kFlashPeriod)
			flashTimer->setFireTime(kFlashPeriod);
		// With the default step the level runs 1, 0.8, 0.6, 0.4, 0.2 and about 0; the limit of
		// 0.05 catches the rounding rest, and the sixth tick stops the timer, some 225 ms after
		// the start.
		if (flashLevel > 0.05f)
			flashLevel -= flashStep;
		else
		{
			flashLevel = 0.f;
			flashTimer->stop();
		}
		setDirty(true);
		return kMessageNotified;
	}
	tipNotify(sender, message);
	return kMessageNotified;
}

CMouseEventResult OndixJack::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (buttons.getModifierState() & (kShift | kAlt))
	{
		// Stays on after later plain clicks; the numbers are those of the last click with Shift or
		// Alt.
		diagTip = true;
		std::snprintf(title, sizeof(title), "%d %d", diagValues[0], diagValues[1]);
	}
	valueChanged();
	return kMouseEventHandled;
}

CMouseEventResult OndixJack::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
	setHoverFlag(*this, true);
	if (diagTip)
		processMouseMoved(0, 0, true);
	return kMouseEventHandled;
}

CMouseEventResult OndixJack::onMouseExited(CPoint& where, const CButtonState& buttons)
{
	setHoverFlag(*this, false);
	if (diagTip)
		tipMouseExited(where);
	return kMouseEventHandled;
}
