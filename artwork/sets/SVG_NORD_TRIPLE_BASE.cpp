/*
 * Lets the shared placeholder builder produce the paths in this container.
 */
#include "artwork/sets/SVG_NORD_TRIPLE_BASE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_NORD_TRIPLE_BASE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
