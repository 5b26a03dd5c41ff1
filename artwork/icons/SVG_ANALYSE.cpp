/*
 * Builds SVG_ANALYSE's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_ANALYSE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_ANALYSE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
