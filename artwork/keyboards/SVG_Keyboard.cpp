/*
 * Fills this container through the shared placeholder builder, using the caller's context.
 */
#include "artwork/keyboards/SVG_Keyboard.h"

#include "artwork/ArtPlaceholder.h"

void SVG_Keyboard::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
