/*
 * Creates, measures and releases the cairo image behind a reference-counted bitmap. When no image
 * can be made the surface pointer stays null, and the size and pixel queries then answer 0. Sizes
 * are in units, that is pixels divided by the scale factor; painting is left to the draw context.
 */
#include "platform/gui/CBitmap.h"

#include "platform/gui/CDrawContext.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI {

namespace {
constexpr double kMaxSide = 32767.;

cairo_surface_t* newSurface (const CPoint& size, double scaleFactor)
{
	if (!std::isfinite (scaleFactor) || scaleFactor <= 0.)
		return nullptr;
	// Rounds up so that a partial pixel is still covered: 10.2 units at scale 1.5 make 15.3, hence
	// 16 pixels, and getWidth() then answers 16 / 1.5, about 10.67.
	const double w = std::ceil (size.x * scaleFactor), h = std::ceil (size.y * scaleFactor);
	if (!std::isfinite (w) || !std::isfinite (h) || size.x < 1. || size.y < 1. || w > kMaxSide ||
	    h > kMaxSide)
		return nullptr;
	cairo_surface_t* s =
	    cairo_image_surface_create (CAIRO_FORMAT_ARGB32, static_cast<int> (w), static_cast<int> (h));
	if (cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
	{
		// On failure cairo hands back an error surface, not null, so it is released here and
		// turned into null.
		cairo_surface_destroy (s);
		return nullptr;
	}
	return s;
}
} // namespace

CBitmap::CBitmap (const CPoint& size, double scaleFactor)
    : surface (newSurface (size, scaleFactor)), scaleFactor (scaleFactor)
{}

// Takes a reference of its own; the caller still has to release the one it holds.
CBitmap::CBitmap (cairo_surface_t* s, double scaleFactor)
    : surface (s ? cairo_surface_reference (s) : nullptr), scaleFactor (scaleFactor > 0. ? scaleFactor : 1.)
{}

CBitmap::~CBitmap ()
{
	if (surface)
		cairo_surface_destroy (surface);
}

CCoord CBitmap::getWidth () const
{
	return surface ? cairo_image_surface_get_width (surface) / scaleFactor : 0.;
}

CCoord CBitmap::getHeight () const
{
	return surface ? cairo_image_surface_get_height (surface) / scaleFactor : 0.;
}

void CBitmap::draw (CDrawContext* context, const CRect& destRect, const CPoint& offset, float alpha)
{
	if (context)
		context->drawBitmap (this, destRect, offset, alpha);
}

uint32_t CBitmap::getPixel (int x, int y) const
{
	if (!surface || x < 0 || y < 0 || x >= cairo_image_surface_get_width (surface) ||
	    y >= cairo_image_surface_get_height (surface))
		return 0;
	// Pending drawing must reach memory before the pixels are read directly.
	cairo_surface_flush (surface);
	const unsigned char* data = cairo_image_surface_get_data (surface);
	const int stride = cairo_image_surface_get_stride (surface);
	// The stride counts bytes, so the row is found before the cast to pixels.
	return reinterpret_cast<const uint32_t*> (data + y * stride)[x];
}

} // namespace VSTGUI
