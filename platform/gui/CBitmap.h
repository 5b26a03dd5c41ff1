#pragma once

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CRect.h"

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CDrawContext;

// An ARGB32 image held by reference count.
class CBitmap : public CBaseObject
{
public:
	// A transparent bitmap of the size (rounded down; below 1 gives an empty bitmap).
	explicit CBitmap (const CPoint& size, double scaleFactor = 1.);
	// Adopts a reference to an image surface.
	explicit CBitmap (cairo_surface_t* surface, double scaleFactor = 1.);
	~CBitmap () override;

	CCoord getWidth () const;
	CCoord getHeight () const;
	CPoint getSize () const { return {getWidth (), getHeight ()}; }
	double getScaleFactor () const { return scaleFactor; }
	bool isValid () const { return surface != nullptr; }

	// destRect clips; offset selects the source origin; alpha times the
	// context's global alpha.
	virtual void draw (CDrawContext* context, const CRect& destRect, const CPoint& offset = CPoint (0, 0),
	                   float alpha = 1.f);

	cairo_surface_t* getSurface () const { return surface; }
	// Premultiplied ARGB32 pixel (0 outside).
	uint32_t getPixel (int x, int y) const;

private:
	cairo_surface_t* surface{nullptr};
	double scaleFactor{1.};
};

} // namespace VSTGUI
