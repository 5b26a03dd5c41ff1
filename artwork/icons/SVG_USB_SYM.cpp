/*
 * Hands SVG_USB_SYM and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_USB_SYM.h"

#include "artwork/ArtPlaceholder.h"

void SVG_USB_SYM::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
