/*
 * Hands SVG_JACK and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_JACK.h"

#include "artwork/ArtPlaceholder.h"

void SVG_JACK::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
