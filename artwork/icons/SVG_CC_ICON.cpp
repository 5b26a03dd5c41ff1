/*
 * Builds SVG_CC_ICON's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_CC_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_CC_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
