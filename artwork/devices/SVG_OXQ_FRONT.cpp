/*
 * Path building for SVG_OXQ_FRONT, delegated whole to the shared placeholder routine.
 */
#include "artwork/devices/SVG_OXQ_FRONT.h"

#include "artwork/ArtPlaceholder.h"

void SVG_OXQ_FRONT::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
