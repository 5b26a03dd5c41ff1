/*
 * Builds SVG_OXIO's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/devices/SVG_OXIO.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXIO::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
