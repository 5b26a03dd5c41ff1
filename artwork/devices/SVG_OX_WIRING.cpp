/*
 * Path building for SVG_OX_WIRING, which holds no geometry of its own here.
 */
#include "artwork/devices/SVG_OX_WIRING.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OX_WIRING::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
