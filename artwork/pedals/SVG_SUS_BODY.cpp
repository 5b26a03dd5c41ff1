/*
 * Relies on the shared placeholder builder for its paths, passing the context on.
 */
#include "artwork/pedals/SVG_SUS_BODY.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SUS_BODY::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
