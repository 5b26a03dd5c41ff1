/*
 * Uses the shared placeholder builder to make this container's paths.
 */
#include "artwork/sets/SVG_NORD_TRIPLE_UP.h"

#include "artwork/ArtPlaceholder.h"

void SVG_NORD_TRIPLE_UP::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
