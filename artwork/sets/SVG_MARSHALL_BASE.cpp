/*
 * Obtains its paths by calling the shared placeholder builder on itself.
 */
#include "artwork/sets/SVG_MARSHALL_BASE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_MARSHALL_BASE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
