/*
 * Hands SVG_DUPLICATE_ICON and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_DUPLICATE_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_DUPLICATE_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
