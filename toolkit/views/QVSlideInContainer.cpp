/*
 * Animates a container in two halves: notify computes target from the current position, and
 * doReize moves the view there and uses the target up. Timer ticks that come before the move
 * compute the same target again, so steps do not pile up. The resting place, home, is taken on
 * attachment and again after a resize.
 */
#include "toolkit/views/QVSlideInContainer.h"

using namespace VSTGUI;

QVSlideInContainer::QVSlideInContainer(const CRect& rect, float scale, IControlListener* listener,
                                       QVTipMan* tipMan)
    : QVContainer(rect, scale, listener, tipMan)
{
	setBackgroundColor(CColor(255, 255, 255, 0));
}

QVSlideInContainer::~QVSlideInContainer()
{
	if (timer)
		timer->stop();
}

void QVSlideInContainer::afterAttached()
{
	home = getViewSize();
	CRect left = home;
	left.offset(-home.getWidth(), 0);
	QVContainer::setViewSize(left, true, false);
	slideOut();
}

void QVSlideInContainer::startTimer()
{
	if (!timer)
		timer = owned(new CVSTGUITimer(this, 10, false));
	timer->start();
}

void QVSlideInContainer::slideOut()
{
	direction = 1;
	startTimer();
	// At width 160 the first step goes from -160 to -140 at once; seven more reach 0.
	target = getViewSize();
	target.offset(target.getWidth() / 8, 0);
	QVContainer::setViewSize(target, true, false);
}

void QVSlideInContainer::slideIn(bool delayed)
{
	// Ignored while the container still reaches past the left edge.
	if (getViewSize().left < 0)
		return;
	direction = -1;
	if (timer && delayed)
		timer->setFireTime(500);
	startTimer();
}

CMessageResult QVSlideInContainer::notify(CBaseObject* sender, IdStringPtr message)
{
	if (CVSTGUITimer::isFiring(timer, sender, message))
	{
		const CRect view = getViewSize();
		const double step = view.getWidth() / 8;
		if (direction > 0)
		{
			if (home.right > view.right)
				target = CRect(view).offset(step, 0);
			else
			{
				timer->stop();
				direction = 0;
			}
		}
		else
		{
			// The 500 ms wait counts once; later steps run at 10 ms.
			if (timer->getFireTime() == 500)
				timer->setFireTime(10);
			if (view.right > 0)
				target = CRect(view).offset(-step, 0);
			else
			{
				timer->stop();
				direction = 0;
			}
		}
	}
	setDirty(true);
	return kMessageNotified;
}

void QVSlideInContainer::doReize()
{
	if (target.getWidth() <= 0)
		return;
	QVContainer::setViewSize(target, true, true);
	target.right = target.left;
}

void QVSlideInContainer::afterResize()
{
	home = getViewSize();
	// Parked at -160 with width 160, it gets a home of 0.
	if (home.left < 0)
		home.offset(home.getWidth(), 0);
}
