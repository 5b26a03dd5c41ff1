/*
 * Defers to the shared placeholder builder, which gets the container and context.
 */
#include "artwork/sets/SVG_NORD_TRIPLE_DOWN.h"

#include "artwork/ArtPlaceholder.h"

void SVG_NORD_TRIPLE_DOWN::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
