/*
 * Path building for SVG_REALTIME, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_REALTIME.h"

#include "artwork/ArtPlaceholder.h"

void SVG_REALTIME::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
