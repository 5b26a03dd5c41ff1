/*
 * Takes its paths from the placeholder builder that the other artwork files call too.
 */
#include "artwork/pedals/SVG_SOFT_POT.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SOFT_POT::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
