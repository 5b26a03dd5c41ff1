/*
 * Builds SVG_HIHAT_MODE's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_HIHAT_MODE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_HIHAT_MODE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
