/*
 * Path building for SVG_OXIOB4_WIRING, which holds no geometry of its own here.
 */
#include "artwork/devices/SVG_OXIOB4_WIRING.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXIOB4_WIRING::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
