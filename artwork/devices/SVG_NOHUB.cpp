/*
 * Builds SVG_NOHUB's paths by delegating to the shared placeholder builder.
 */
#include "artwork/devices/SVG_NOHUB.h"

#include "artwork/ArtPlaceholder.h"

void SVG_NOHUB::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
