#pragma once
// The interface of every piece of vector artwork and of artwork composed of
// several pieces.

#include "platform/gui/CColor.h"
#include "platform/gui/CPoint.h"
#include "platform/gui/CRect.h"

namespace VSTGUI {
class CDrawContext;
}

class QV_SVG_BaseObject
{
public:
	using CRect = VSTGUI::CRect;
	using CPoint = VSTGUI::CPoint;
	using CColor = VSTGUI::CColor;
	using CDrawContext = VSTGUI::CDrawContext;

	// Artwork may be owned through this interface, so deleting through it
	// must reach the artwork's own destructor.
	virtual ~QV_SVG_BaseObject() = default;

	// Draws the artwork fitted into dest (kept aspect) and placed by align
	// (4 left edges aligned, 10 bottom edges aligned, else centred). A src of
	// zero width fits the artwork's bounds; rotation is in degrees about
	// centre, (0, 0) meaning dest's centre; colourMode 0 keeps the own
	// colours (a colour other than (255, 255, 255, 0) replaces the first
	// shape's), 1 tints them toward colour, 2 paints everything in colour;
	// dim 0..1 lowers the alpha; drawn receives the placed rect. Returns
	// false, drawing nothing, while the artwork is not built.
	virtual bool draw(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke,
	                  int colourMode, CRect src = CRect(), float rotation = 0, CPoint centre = CPoint(),
	                  float dim = 0, CRect* drawn = nullptr) = 0;
	// Fills the shapes whose id is name, where they sit in the whole artwork
	// fitted into dest.
	virtual void drawLayer(CDrawContext* context, CRect dest, const char* name, int align, CColor colour,
	                       float alphaFactor) = 0;
	// Builds on demand; true when something was built now.
	virtual bool handleRender(CDrawContext* context, bool onlyRequested) = 0;
	virtual void buildPaths(CDrawContext* context) = 0;
	virtual CRect getBounds(CDrawContext* context) = 0;
	virtual bool ready() = 0;
};
