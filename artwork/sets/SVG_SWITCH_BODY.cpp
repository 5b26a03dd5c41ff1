/*
 * Passes the build on to the shared placeholder; nothing is computed here.
 */
#include "artwork/sets/SVG_SWITCH_BODY.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SWITCH_BODY::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
