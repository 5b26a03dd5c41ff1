#include "app/views/LEDView.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

LEDView::LEDView(const CRect& rect, float scale) : QVView(rect, scale)
{
	// The envelope's defaults are the lamp's: 7 steps of 10 ms, exponent 0.1.
	QVFlashTimer::owner = this;
	holdTime = 15;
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
