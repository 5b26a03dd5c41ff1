/*
 * Path building for SVG_AFTERTOUCH, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_AFTERTOUCH.h"

#include "artwork/ArtPlaceholder.h"

void SVG_AFTERTOUCH::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
