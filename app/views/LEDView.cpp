#include "app/views/LEDView.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

LEDView::LEDView(const CRect& rect, float scale) : QVView(rect, scale)
{
	QVFlashTimer::owner = this;
	tickPeriod = 10;
	mode = 0;
	steps = 7;
	counter = 0;
	level = 0;
	fall = 0.1f;
	rise = 0.1f;
	holdTime = 15;
	silent = false;
	armed = false;
}

LEDView::~LEDView() = default;

void LEDView::flash(const CColor& flashColour)
{
	colour = flashColour;
	elapsed = 0;
	arm();
}

CMessageResult LEDView::notify(CBaseObject* sender, IdStringPtr message)
{
	QVFlashTimer::notify(sender, message);
	return kMessageNotified;
}

// The strip answers a press on itself as a plain view does (unconsumed);
// asking the container would run its children's search again.
CMouseEventResult LEDView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }

void LEDView::drawImage(CDrawContext* context)
{
	startIfArmed(this);
	context->setFillColor(cb(CColor(255, 255, 255, 255), colour, level));
	if (!shapePath)
	{
		shapePath = owned(context->createGraphicsPath());
		if (!shapePath)
			return;
		if (shape != 0)
			shapePath->addRect(getViewSize());
		else
			shapePath->addEllipse(getViewSize());
	}
	context->drawGraphicsPath(shapePath, CDrawContext::kPathFilled);
}

void LEDView::afterResize() { shapePath = nullptr; }
