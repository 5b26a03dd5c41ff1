/*
 * Hands SVG_ENCODER_BASE and the draw context to the shared placeholder builder.
 */
#include "artwork/encoder/SVG_ENCODER_BASE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_ENCODER_BASE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
