/*
 * Hands SVG_TIPS and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_TIPS.h"

#include "artwork/ArtPlaceholder.h"

void SVG_TIPS::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
