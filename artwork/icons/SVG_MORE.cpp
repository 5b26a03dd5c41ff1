/*
 * Builds SVG_MORE's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_MORE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_MORE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
