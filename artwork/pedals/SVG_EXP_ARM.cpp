/*
 * Delegates path building to the shared placeholder, which receives this container itself.
 */
#include "artwork/pedals/SVG_EXP_ARM.h"

#include "artwork/ArtPlaceholder.h"

void SVG_EXP_ARM::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
