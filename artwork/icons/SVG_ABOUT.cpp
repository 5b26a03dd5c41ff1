/*
 * Hands SVG_ABOUT and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_ABOUT.h"

#include "artwork/ArtPlaceholder.h"

void SVG_ABOUT::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
