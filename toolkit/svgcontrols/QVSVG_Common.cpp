/*
 * Holds the shared drawing settings and works out the face rectangle. The scale, colour mode and
 * alignment setters ask for a redraw only when the value changes.
 */
#include "toolkit/svgcontrols/QVSVG_Common.h"

#include <cstring>

void QVSVG_Common::setScaleSVG(float factor)
{
	if (factor == sizeFactor)
		return;
	sizeFactor = factor;
	markDirty();
}

void QVSVG_Common::setColourMode(int mode)
{
	if (mode == colourMode)
		return;
	colourMode = mode;
	markDirty();
}

void QVSVG_Common::setAlignment(int align)
{
	if (align == alignment)
		return;
	alignment = align;
	markDirty();
}

void QVSVG_Common::setLayerId(const char* id)
{
	// Clearing first keeps the last byte zero whatever the length of id. No redraw is requested
	// here.
	std::memset(layerId, 0, sizeof(layerId));
	if (id)
		std::strncpy(layerId, id, sizeof(layerId) - 1);
}

VSTGUI::CRect QVSVG_Common::faceRect(VSTGUI::CRect rect, float scaleX, float scaleY, bool hover) const
{
	if (alignment == 4 && artwork)
	{
		const VSTGUI::CRect b = artwork->getBounds(nullptr);
		if (b.getHeight() > 0)
			rect = QVDrawTools::getShapedRect(rect, b.getWidth() / b.getHeight(), 4);
	}
	rect = QVDrawTools::getSmallerRect(rect, scaleX, scaleY, 3);
	// Size factor 1 gives 0.8, or 0.81 under the pointer.
	const double f = 0.8 * sizeFactor + (hover ? 0.01 : 0);
	return QVDrawTools::getSmallerRect(rect, f, f, 3);
}
