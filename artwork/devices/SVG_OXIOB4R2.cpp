/*
 * Hands SVG_OXIOB4R2 and the draw context to the shared placeholder builder.
 */
#include "artwork/devices/SVG_OXIOB4R2.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXIOB4R2::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
