/*
 * Builds SVG_POWER_ICON's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_POWER_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_POWER_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
