/*
 * Path building for SVG_FILTER_DOWN, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_FILTER_DOWN.h"

#include "artwork/ArtPlaceholder.h"

void SVG_FILTER_DOWN::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
