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

} // namespace VSTGUI
