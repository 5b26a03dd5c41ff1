/*
 * Builds SVG_OX_FRONT's paths by delegating to the shared placeholder builder.
 */
#include "artwork/devices/SVG_OX_FRONT.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OX_FRONT::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
