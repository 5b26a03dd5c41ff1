/*
 * Paints a flat bar as one filled rectangle, grey mixed from white and black.
 */
#include "app/views/QVOpttionButtons.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

void QVOpttionButtons::drawImage(CDrawContext* context)
{
	context->setFillColor(cb(CColor(255, 255, 255, 255), CColor(0, 0, 0, 255), 0.4));
	context->drawRect(getViewSize(), kDrawFilled);
}
