/*
 * Builds SVG_DELETE's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_DELETE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_DELETE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
