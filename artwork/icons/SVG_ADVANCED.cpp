/*
 * Builds SVG_ADVANCED's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_ADVANCED.h"

#include "artwork/ArtPlaceholder.h"

void SVG_ADVANCED::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
