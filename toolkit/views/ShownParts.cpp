/*
 * Computes where a text drawn in a cell appears and records that box in its slot.
 */
#include "toolkit/views/ShownParts.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>

using namespace VSTGUI;

void ShownParts::setTextPart(size_t slot, CDrawContext* context, const CRect& cell, CHoriTxtAlign align,
                             const char* text)
{
	const CFontDesc* font = context ? context->getFont() : nullptr;
	// Nothing drawable clears the slot, so an earlier text does not stay marked as drawn.
	if (!text || !*text || !font)
	{
		clearPart(slot);
		return;
	}
	const double w = std::min(context->getStringWidth(text), cell.getWidth());
	// A text 40 wide in a cell 100 wide starts 30 in when centred, 60 when right-aligned.
	const double left = align == kCenterText  ? cell.left + (cell.getWidth() - w) / 2
	                    : align == kRightText ? cell.right - w
	                                          : cell.left;
	const double h = std::min(font->getSize(), cell.getHeight());
	const double top = cell.top + (cell.getHeight() - h) / 2;
	setTextPart(slot, CRect(left, top, left + w, top + h), text);
}
