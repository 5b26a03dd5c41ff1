/*
 * Hands SVG_ROUTING and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_ROUTING.h"

#include "artwork/ArtPlaceholder.h"

void SVG_ROUTING::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
