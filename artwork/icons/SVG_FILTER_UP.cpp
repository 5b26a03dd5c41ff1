/*
 * Builds SVG_FILTER_UP's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_FILTER_UP.h"

#include "artwork/ArtPlaceholder.h"

void SVG_FILTER_UP::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
