/*
 * Compares place and key with those of the kept bitmap, repaints it offscreen on a difference, and
 * copies it to the context.
 */
#include "toolkit/knobs/KnobPicture.h"

#include "platform/gui/CGraphicsTransform.h"

#include <cmath>

using namespace VSTGUI;

void KnobPicture::draw(CDrawContext* context, const CRect& area, const std::string& key,
                       const std::function<void(CDrawContext*)>& paint)
{
	// Rounded outwards, so 10.4 to 20.2 becomes 10 to 21 and no edge is cut.
	const CRect whole(std::floor(area.left), std::floor(area.top), std::ceil(area.right),
	                  std::ceil(area.bottom));
	// Written as a negated test so that NaN sizes fail it too.
	if (!(whole.getWidth() >= 1 && whole.getHeight() >= 1 && std::isfinite(whole.getWidth()) &&
	      std::isfinite(whole.getHeight())))
		return;
	if (!bitmap || whole != place || key != shown)
	{
		// If no offscreen context can be made, the cache stays empty and the next call tries
		// again.
		bitmap = nullptr;
		auto offscreen =
		    COffscreenContext::create(CPoint(whole.getWidth(), whole.getHeight()), context->getScaleFactor());
		if (!offscreen)
			return paint(context);
		offscreen->beginDraw();
		offscreen->setDrawMode(context->getDrawMode());
		{
			// Moves the area's corner to the bitmap's origin, so paint can keep its own
			// coordinates.
			CDrawContext::Transform shift(*offscreen,
			                              CGraphicsTransform().translate(-whole.left, -whole.top));
			paint(offscreen);
		}
		offscreen->endDraw();
		bitmap = shared(offscreen->getBitmap());
		place = whole;
		shown = key;
	}
	context->drawBitmap(bitmap, whole);
}
