/*
 * Hands SVG_COG2 to the same placeholder builder that SVG_COG uses.
 */
#include "artwork/icons/SVG_COG2.h"

#include "artwork/ArtPlaceholder.h"

void SVG_COG2::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
