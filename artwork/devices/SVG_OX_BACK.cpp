/*
 * Builds SVG_OX_BACK's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/devices/SVG_OX_BACK.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OX_BACK::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
