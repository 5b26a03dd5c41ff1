/*
 * Builds SVG_FILTER's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_FILTER.h"

#include "artwork/ArtPlaceholder.h"

void SVG_FILTER::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
