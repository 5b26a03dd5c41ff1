#pragma once
// A part of a widget's drawing kept as a bitmap: painted again only when
// its key (the state it shows) or its place changes, otherwise copied. The
// text labels with their halos and the ring with the shaded disc cost many
// times more to paint than to copy.

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"

#include <functional>
#include <string>

class KnobPicture
{
public:
	KnobPicture() = default;
	// A copy starts empty and paints its own picture.
	KnobPicture(const KnobPicture&) {}
	KnobPicture& operator=(const KnobPicture&) = delete;

	// Paints `paint` (which draws in the context's coordinates) into a
	// bitmap covering `area` in whole pixels when the key or the area
	// changed, then copies the bitmap into the context. Nothing is kept for
	// an empty or non-finite area.
	void draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& area, const std::string& key,
	          const std::function<void(VSTGUI::CDrawContext*)>& paint);
	void clear() { bitmap = nullptr; }
	bool isEmpty() const { return !bitmap; }

private:
	VSTGUI::SharedPointer<VSTGUI::CBitmap> bitmap;
	VSTGUI::CRect place;
	std::string shown;
};
