/*
 * Builds SVG_KEY_PRESS's paths by delegating to the shared placeholder builder.
 */
#include "artwork/icons/SVG_KEY_PRESS.h"

#include "artwork/ArtPlaceholder.h"

void SVG_KEY_PRESS::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
