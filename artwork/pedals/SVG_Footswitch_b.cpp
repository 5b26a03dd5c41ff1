/*
 * Leaves path building to the shared placeholder, called on this container.
 */
#include "artwork/pedals/SVG_Footswitch_b.h"

#include "artwork/ArtPlaceholder.h"

void SVG_Footswitch_b::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
