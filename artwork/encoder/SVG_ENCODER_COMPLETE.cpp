/*
 * Builds SVG_ENCODER_COMPLETE's paths by delegating to the shared placeholder builder.
 */
#include "artwork/encoder/SVG_ENCODER_COMPLETE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_ENCODER_COMPLETE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
