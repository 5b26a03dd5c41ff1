/*
 * Builds SVG_OXQ's paths by delegating to the shared placeholder builder.
 */
#include "artwork/devices/SVG_OXQ.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXQ::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
