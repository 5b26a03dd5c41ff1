/*
 * Hands SVG_GLOBAL and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_GLOBAL.h"

#include "artwork/ArtPlaceholder.h"

void SVG_GLOBAL::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
