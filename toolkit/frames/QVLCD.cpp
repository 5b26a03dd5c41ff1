/*
 * Paints a translucent white ramp over the view's rectangle and, in QVLCD, hands mouse events to
 * the view beneath. The target is checked again at each event, so one taken out of its window
 * stops receiving them at once.
 */
#include "toolkit/frames/QVLCD.h"

#include "toolkit/frames/FramePaint.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

namespace {

// The same sheen at every scale: the corner radius stays 2 pixels.
void drawSheen(CDrawContext* context, const CRect& view)
{
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	framepaint::fillRamp(context, view, 2, view,
	                     {{0, CColor::fromRGBA(0xFFFFFF20), 1, CColor::fromRGBA(0xFFFFFF00)}});
}

} // namespace

// --- QVLCD ---

QVLCD::QVLCD(const CRect& size, CView* target) : QVMouseRelay(size, 1.0f), target(target) {}

// The copy relays to the same target view as the original, not to a copy of it.
QVLCD::QVLCD(const QVLCD& other) : QVMouseRelay(other), target(other.target) {}

QVLCD::~QVLCD() = default;

CView* QVLCD::liveTarget() const { return target && target->isAttached() ? target.get() : nullptr; }

// The target's own result is dropped, so an event it refuses still counts as handled here.
CMouseEventResult QVLCD::relay(MouseHandler handler, CPoint& where, const CButtonState& buttons)
{
	if (CView* view = liveTarget())
		(view->*handler)(where, buttons);
	return kMouseEventHandled;
}

void QVLCD::drawImage(CDrawContext* context) { drawSheen(context, getViewSize()); }

// --- QVBasicLCD ---

QVBasicLCD::QVBasicLCD(const CRect& size, float scale) : QVView(size, scale) {}

QVBasicLCD::~QVBasicLCD() = default;

void QVBasicLCD::drawImage(CDrawContext* context) { drawSheen(context, getViewSize()); }
