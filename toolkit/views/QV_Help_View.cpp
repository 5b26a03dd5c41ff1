#include "toolkit/views/QV_Help_View.h"

#include "platform/gui/CFrame.h"

QV_Help_View::QV_Help_View(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	setFontName("Arial");
	fontSize = 9;
	scaleSource = &scaler;
	labelOwner = this;
	ext = this;
	firstPeriod = 1500;
	period = 120;
	setCanSee(false);
}

void QV_Help_View::toggleHelp(QVExt* item, CPoint point)
{
	if (helpItem == item)
	{
		helpItem = nullptr;
		setCanSee(false);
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

VSTGUI::CMessageResult QV_Help_View::notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message)
{
	return QVMeterTimer::notify(sender, message);
}

void registerHelpViewOfFrame(VSTGUI::CFrame* frame, QV_Help_View* view)
{
	if (frame)
		frame->setHelpOverlay(view);
}
