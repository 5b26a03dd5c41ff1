/*
 * Builds SVG_SAVE's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_SAVE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SAVE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
