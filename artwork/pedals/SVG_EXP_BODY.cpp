/*
 * Hands this container and the draw context to the common placeholder builder.
 */
#include "artwork/pedals/SVG_EXP_BODY.h"

#include "artwork/ArtPlaceholder.h"

void SVG_EXP_BODY::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
