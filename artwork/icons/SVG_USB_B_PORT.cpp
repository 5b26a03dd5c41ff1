/*
 * Builds SVG_USB_B_PORT's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_USB_B_PORT.h"

#include "artwork/ArtPlaceholder.h"

void SVG_USB_B_PORT::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
