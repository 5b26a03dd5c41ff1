/*
 * Path building for SVG_WAND, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_WAND.h"

#include "artwork/ArtPlaceholder.h"

void SVG_WAND::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
