/*
 * Hands SVG_POL_REVERSED to the same placeholder builder that SVG_POL_STRAIGHT uses.
 */
#include "artwork/icons/SVG_POL_REVERSED.h"

#include "artwork/ArtPlaceholder.h"

void SVG_POL_REVERSED::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
