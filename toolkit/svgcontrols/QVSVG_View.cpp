#include "toolkit/svgcontrols/QVSVG_View.h"

#include "platform/gui/CDrawContext.h"

QVSVG_View::QVSVG_View(const CRect& rect, float scale, QV_SVG_BaseObject* art, CColor tint)
    : QVView(rect, scale), QVSVG_Common(this)
{
	artwork = art;
	colour = tint;
}

void QVSVG_View::drawImage(CDrawContext* context)
{
	const CRect r = getViewSize();
	if (isSet(background))
	{
		context->setFillColor(background);
		context->drawRect(r, VSTGUI::kDrawFilled);
	}
	if (!artwork)
		return;
	if (layerId[0])
	{
		// Whole at the first draw (drawLayer builds the paths it lacks): a
		// view left dirty here would repaint at every tick.
		artwork->drawLayer(context, r, layerId, alignment, colour, 1.0f);
		return;
	}
	if (!artwork->draw(context, r, alignment, colour, false, colourMode))
		setDirty(true);
}
