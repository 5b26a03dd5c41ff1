/*
 * Forwards the build request, with its context, to the shared placeholder builder.
 */
#include "artwork/pedals/SVG_HH_BODY.h"

#include "artwork/ArtPlaceholder.h"

void SVG_HH_BODY::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
