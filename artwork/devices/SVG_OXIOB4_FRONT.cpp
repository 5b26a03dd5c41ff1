/*
 * Path building for SVG_OXIOB4_FRONT, delegated whole to the shared placeholder routine.
 */
#include "artwork/devices/SVG_OXIOB4_FRONT.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXIOB4_FRONT::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
