/*
 * Hands SVG_POL_STRAIGHT to the same placeholder builder that SVG_POL_REVERSED uses.
 */
#include "artwork/icons/SVG_POL_STRAIGHT.h"

#include "artwork/ArtPlaceholder.h"

void SVG_POL_STRAIGHT::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
