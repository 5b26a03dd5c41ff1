/*
 * Hands SVG_NOTE_MODE and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_NOTE_MODE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_NOTE_MODE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
