/*
 * Has the shared placeholder builder make the paths for this container.
 */
#include "artwork/pedals/SVG_HH_ARM.h"

#include "artwork/ArtPlaceholder.h"

void SVG_HH_ARM::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
