/*
 * Path building for SVG_SHORT_LONG, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_SHORT_LONG.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SHORT_LONG::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
