/*
 * Builds SVG_NEWPRESET_ICON's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_NEWPRESET_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_NEWPRESET_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
