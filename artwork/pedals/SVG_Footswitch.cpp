/*
 * Gets its paths from the shared placeholder builder rather than from outlines here.
 */
#include "artwork/pedals/SVG_Footswitch.h"

#include "artwork/ArtPlaceholder.h"

void SVG_Footswitch::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
