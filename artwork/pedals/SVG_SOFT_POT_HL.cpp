/*
 * Builds through the shared placeholder, so no outline data is kept here.
 */
#include "artwork/pedals/SVG_SOFT_POT_HL.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SOFT_POT_HL::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
