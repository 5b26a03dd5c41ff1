/*
 * Passes itself to the shared placeholder builder, which supplies the paths.
 */
#include "artwork/pedals/SVG_Footswitch_a.h"

#include "artwork/ArtPlaceholder.h"

void SVG_Footswitch_a::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
