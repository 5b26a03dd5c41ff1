/*
 * Builds SVG_COG's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_COG.h"

#include "artwork/ArtPlaceholder.h"

void SVG_COG::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
