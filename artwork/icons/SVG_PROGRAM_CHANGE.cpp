/*
 * Hands SVG_PROGRAM_CHANGE and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_PROGRAM_CHANGE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_PROGRAM_CHANGE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
