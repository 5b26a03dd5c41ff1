/*
 * Routes buildPaths to the shared placeholder builder with this container as target.
 */
#include "artwork/sets/SVG_3BUTTON_FOOTSWITCH_BASE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_3BUTTON_FOOTSWITCH_BASE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
