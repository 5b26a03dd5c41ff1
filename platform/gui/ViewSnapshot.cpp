/*
 * Draws a view into an offscreen image and moves images to and from PNG files through cairo.
 * Writing a view chains rendering and writing, so a null bitmap from the first step ends it with
 * false.
 */
#include "platform/gui/ViewSnapshot.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CView.h"

#include <cairo.h>

namespace VSTGUI {

SharedPointer<CBitmap> renderViewToBitmap (CView* view, double scaleFactor)
{
	if (!view)
		return nullptr;
	CRect r (view->getViewSize ());
	r.normalize ();
	auto context = COffscreenContext::create (r.getSize (), scaleFactor);
	if (!context)
		return nullptr;
	context->beginDraw ();
	{
		// The shift puts the view's top-left corner at the bitmap's origin: a view at (30, 40)
		// draws at (0, 0). The inner block ends the transform before endDraw.
		CDrawContext::Transform t (*context, CGraphicsTransform ().translate (-r.left, -r.top));
		context->setClipRect (r);
		view->drawRect (context, r);
	}
	context->endDraw ();
	return shared (context->getBitmap ());
}

bool writeBitmapToPng (CBitmap* bitmap, const std::string& path)
{
	if (!bitmap || !bitmap->getSurface ())
		return false;
	cairo_surface_flush (bitmap->getSurface ());
	return cairo_surface_write_to_png (bitmap->getSurface (), path.c_str ()) == CAIRO_STATUS_SUCCESS;
}

bool writeViewToPng (CView* view, const std::string& path, double scaleFactor)
{
	auto bitmap = renderViewToBitmap (view, scaleFactor);
	return bitmap && writeBitmapToPng (bitmap, path);
}

SharedPointer<CBitmap> readBitmapFromPng (const std::string& path)
{
	cairo_surface_t* png = cairo_image_surface_create_from_png (path.c_str ());
	// On failure cairo returns an error surface rather than null, so the status decides, and that
	// surface is released too.
	if (cairo_surface_status (png) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (png);
		return nullptr;
	}
	// Bring any PNG colour type to ARGB32.
	auto bitmap = owned (
	    new CBitmap (CPoint (cairo_image_surface_get_width (png), cairo_image_surface_get_height (png))));
	if (bitmap->isValid ())
	{
		cairo_t* cr = cairo_create (bitmap->getSurface ());
		cairo_set_source_surface (cr, png, 0., 0.);
		// SOURCE replaces the pixels, alpha included, instead of blending over them.
		cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
		cairo_paint (cr);
		cairo_destroy (cr);
	}
	cairo_surface_destroy (png);
	return bitmap->isValid () ? bitmap : nullptr;
}

} // namespace VSTGUI
