/*
 * Builds SVG_STATE's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_STATE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_STATE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
