/*
 * Path building for SVG_RESET, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_RESET.h"

#include "artwork/ArtPlaceholder.h"

void SVG_RESET::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
