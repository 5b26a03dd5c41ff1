/*
 * Builds SVG_REFRESH's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_REFRESH.h"

#include "artwork/ArtPlaceholder.h"

void SVG_REFRESH::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
