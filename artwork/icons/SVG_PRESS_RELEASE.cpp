/*
 * Builds SVG_PRESS_RELEASE's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_PRESS_RELEASE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_PRESS_RELEASE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
