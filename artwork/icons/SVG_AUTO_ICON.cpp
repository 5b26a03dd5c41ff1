/*
 * Hands SVG_AUTO_ICON and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_AUTO_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_AUTO_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
