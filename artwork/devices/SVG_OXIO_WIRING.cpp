/*
 * Builds SVG_OXIO_WIRING's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/devices/SVG_OXIO_WIRING.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXIO_WIRING::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
