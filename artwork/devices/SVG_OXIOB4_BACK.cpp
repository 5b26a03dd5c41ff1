/*
 * Builds SVG_OXIOB4_BACK's paths by delegating to the shared placeholder builder.
 */
#include "artwork/devices/SVG_OXIOB4_BACK.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXIOB4_BACK::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
