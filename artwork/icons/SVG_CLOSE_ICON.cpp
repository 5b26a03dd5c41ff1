/*
 * Path building for SVG_CLOSE_ICON, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_CLOSE_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_CLOSE_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
