/*
 * Builds SVG_TOP_MOST's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_TOP_MOST.h"

#include "artwork/ArtPlaceholder.h"

void SVG_TOP_MOST::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
