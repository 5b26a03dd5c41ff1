/*
 * Builds the container's paths by passing itself to the shared placeholder builder.
 */
#include "artwork/keyboards/SVG_KEYBOARD_TRANSPOSE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_KEYBOARD_TRANSPOSE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
