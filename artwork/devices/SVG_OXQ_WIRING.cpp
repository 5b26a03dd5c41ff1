/*
 * Hands SVG_OXQ_WIRING and the draw context to the shared placeholder builder.
 */
#include "artwork/devices/SVG_OXQ_WIRING.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXQ_WIRING::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
