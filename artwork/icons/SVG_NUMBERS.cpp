/*
 * Builds SVG_NUMBERS's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_NUMBERS.h"

#include "artwork/ArtPlaceholder.h"

void SVG_NUMBERS::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
