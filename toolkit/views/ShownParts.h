#pragma once
// The texts and pictures a view drew inside its own rectangle, as it last
// drew them: the control map lists them, so that a reader can tell a
// caption from the icon beside it and find a read-out that is no control
// of its own. Each part has a fixed slot, so a redraw replaces it.

#include "platform/gui/CRect.h"
#include "platform/gui/GuiTypes.h"

#include <string>
#include <vector>

namespace VSTGUI {
class CDrawContext;
}

class ShownParts
{
public:
	struct Part
	{
		VSTGUI::CRect box; // in the coordinates of the view's own rectangle (its parent's)
		std::string text;  // empty for a picture
		bool drawn = false;
	};

	virtual ~ShownParts() = default;

	const std::vector<Part>& shownParts() const { return parts; }

	void setTextPart(size_t slot, const VSTGUI::CRect& box, const char* text)
	{
		part(slot) = {box, text, true};
	}
	// The text as drawString places it in the cell with the context's font:
	// its measured width, the font's height, centred vertically.
	void setTextPart(size_t slot, VSTGUI::CDrawContext* context, const VSTGUI::CRect& cell,
	                 VSTGUI::CHoriTxtAlign align, const char* text);
	void setPicturePart(size_t slot, const VSTGUI::CRect& box) { part(slot) = {box, {}, true}; }
	void clearParts()
	{
		for (Part& p : parts)
			p.drawn = false;
	}
	void clearPart(size_t slot)
	{
		if (slot < parts.size())
			parts[slot].drawn = false;
	}

private:
	Part& part(size_t slot)
	{
		if (slot >= parts.size())
			parts.resize(slot + 1);
		return parts[slot];
	}
	std::vector<Part> parts;
};
