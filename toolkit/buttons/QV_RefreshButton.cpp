/*
 * Spins an artwork on request. setRestart leaves a mark, the next drawImage starts the timer, and
 * notify advances the angle until a turn ends. A press only reports and starts no turn by itself.
 */
#include "toolkit/buttons/QV_RefreshButton.h"

#include "toolkit/vector/QV_SVG_BaseObject.h"

using namespace VSTGUI;

namespace {

constexpr uint32_t kSpinPeriod = 10;
constexpr double kStep = 2;
constexpr long kLeastTicks = 90;

} // namespace

QV_RefreshButton::QV_RefreshButton(const CRect& size, IControlListener* listener, long tag,
                                   QV_SVG_BaseObject* refreshArtwork, double scale)
    : QVControl(size, listener, tag, static_cast<float>(scale)), artwork(refreshArtwork)
{}

QV_RefreshButton::~QV_RefreshButton() = default;

void QV_RefreshButton::setRestart()
{
	restartPending = true;
	setDirty(true);
}

void QV_RefreshButton::startTimer()
{
	// Cleared here because each tick causes a redraw, which would otherwise restart the count.
	restartPending = false;
	spinTimer.start(kSpinPeriod);
	ticks = 0;
}

CBaseObject* QV_RefreshButton::newCopy() const
{
	auto* copy = new QV_RefreshButton(designRect, getListener(), getTag(), artwork, baseScaler);
	copy->angle = angle;
	return copy;
}

CMessageResult QV_RefreshButton::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!spinTimer.fired(sender, message))
		return kMessageNotified;
	++ticks;
	angle += kStep;
	// From angle 0, tick 181 gives 362, which wraps to 0 and stops the timer. From 300 the wrap
	// comes at tick 31, too early to stop, so another full round follows.
	if (angle > 360)
	{
		angle = 0;
		if (ticks > kLeastTicks)
			spinTimer.stop();
	}
	setDirty(true);
	return kMessageNotified;
}

CMouseEventResult QV_RefreshButton::onMouseDown(CPoint&, const CButtonState&)
{
	valueChanged();
	return kMouseEventHandled;
}

void QV_RefreshButton::drawImage(CDrawContext* context)
{
	if (restartPending)
		startTimer();
	if (!artwork)
		return;
	const CRect view = getViewSize();
	// An artwork not built yet is drawn on a later pass.
	if (!artwork->draw(context, view, 3, kTransparentCColor, false, 0, CRect(), static_cast<float>(angle),
	                   view.getCenter(), 0))
		setDirty(true);
}
