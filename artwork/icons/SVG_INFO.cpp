/*
 * Path building for SVG_INFO, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_INFO.h"

#include "artwork/ArtPlaceholder.h"

void SVG_INFO::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
