/*
 * Builds its children when attached, and again whenever the three-argument setViewSize gets a
 * changed rectangle. An animated move takes the same path: setTargetSize stores the goal,
 * startTimer starts the ticks, and notify turns each tick into such a setViewSize, so children may
 * be replaced many times during one move. Call setTargetSize before startTimer, because it resets
 * the counter that tells notify to work out new steps.
 */
#include "toolkit/views/QVContainer.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CFrame.h"

using namespace VSTGUI;

QVContainer::QVContainer(const CRect& rect, float scaler, IControlListener* listener, QVTipMan* tipMan)
    : CViewContainer(rect), QVExt(this, rect, scaler), listener(listener), tipMan(tipMan)
{}

// The copy has the same settings and no children: a container builds its
// children when it is attached.
QVContainer::QVContainer(const QVContainer& other)
    : CViewContainer(other.getViewSize()), QVExt(other, this), listener(other.listener), tipMan(other.tipMan),
      containerDimmed(other.containerDimmed)
{
	setBackgroundColor(other.getBackgroundColor());
	setMouseableArea(other.getMouseableArea());
	setMouseEnabled(other.getMouseEnabled());
	setVisible(other.isVisibleFlag());
	setAlphaValue(other.getAlphaValue());
}

QVContainer::~QVContainer()
{
	// The timer calls back into this container, so it is stopped before the reference goes.
	if (animTimer)
		animTimer->stop();
	animTimer = nullptr;
	releaseCache();
	listener = nullptr;
	tipMan = nullptr;
}

bool QVContainer::attached(CView* parent)
{
	CViewContainer::attached(parent);
	if (parent && parent->getFrame())
		helpView = helpViewOfFrame(parent->getFrame());
	takeReference();
	addChildren();
	afterAttached();
	setupManualPages();
	return true;
}

void QVContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
	checkSizeAtDraw();
	CViewContainer::drawRect(context, updateRect);
}

void QVContainer::setViewSize(const CRect& rect, bool invalid, bool setDesign)
{
	if (rect == getViewSize())
		return;
	if (setDesign)
	{
		// At scale 2, a rectangle of 20, 10, 220, 110 is kept as 10, 5, 110, 55.
		designRect = CRect(rect.left / scale, rect.top / scale, rect.right / scale, rect.bottom / scale);
		setMouseableArea(rect);
	}
	CViewContainer::setViewSize(rect, invalid);
	rebuildChildren();
}

void QVContainer::rebuildChildren()
{
	removeAll(true);
	zeroPointers();
	addChildren();
}

void QVContainer::setTargetSize(CRect target)
{
	targetRect = target;
	animStep = 0;
	resizing = false;
}

void QVContainer::startTimer()
{
	if (!animTimer)
		animTimer = owned(new CVSTGUITimer(this, 10, false));
	animTimer->start();
}

CMessageResult QVContainer::notify(CBaseObject* sender, IdStringPtr message)
{
	if (CVSTGUITimer::isFiring(animTimer, sender, message))
	{
		const CRect r = getViewSize();
		if (animStep == 0)
		{
			// Steps are worked out on the first tick only: from left 100 to target 50 the step is
			// 5, giving 95, then 90, and 50 at the tenth.
			stepLeft = static_cast<float>((r.left - targetRect.left) / 10);
			stepTop = static_cast<float>((r.top - targetRect.top) / 10);
			stepWidth = static_cast<float>((r.getWidth() - targetRect.getWidth()) / 10);
			stepHeight = static_cast<float>((r.getHeight() - targetRect.getHeight()) / 10);
		}
		CRect next(r.left - stepLeft, r.top - stepTop, 0, 0);
		next.setWidth(r.getWidth() - stepWidth);
		next.setHeight(r.getHeight() - stepHeight);
		setViewSize(next, true, true);
		if (++animStep > 9)
			animTimer->stop();
	}
	setDirty(true);
	return CViewContainer::notify(sender, message);
}

void QVContainer::setDimmed(bool flag)
{
	// The flag starts false, so a first call with false leaves the children's alpha alone.
	if (flag == containerDimmed)
		return;
	containerDimmed = flag;
	for (CView* child : getChildren())
		child->setAlphaValue(flag ? 1.0f : 0.00001f);
}
