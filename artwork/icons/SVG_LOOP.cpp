/*
 * Builds SVG_LOOP's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_LOOP.h"

#include "artwork/ArtPlaceholder.h"

void SVG_LOOP::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
