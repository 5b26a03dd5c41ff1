/*
 * Hands SVG_OXIO_BACK and the draw context to the shared placeholder builder.
 */
#include "artwork/devices/SVG_OXIO_BACK.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXIO_BACK::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
