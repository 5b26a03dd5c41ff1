/*
 * Builds SVG_WATCH_VIDEO's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_WATCH_VIDEO.h"

#include "artwork/ArtPlaceholder.h"

void SVG_WATCH_VIDEO::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
