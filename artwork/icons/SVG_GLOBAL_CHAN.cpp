/*
 * Builds SVG_GLOBAL_CHAN's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_GLOBAL_CHAN.h"

#include "artwork/ArtPlaceholder.h"

void SVG_GLOBAL_CHAN::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
