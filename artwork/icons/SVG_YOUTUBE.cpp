/*
 * Builds SVG_YOUTUBE's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_YOUTUBE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_YOUTUBE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
