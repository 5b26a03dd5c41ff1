/*
 * Gives itself to the shared placeholder builder as the container to fill.
 */
#include "artwork/pedals/SVG_SUS_ARM.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SUS_ARM::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
