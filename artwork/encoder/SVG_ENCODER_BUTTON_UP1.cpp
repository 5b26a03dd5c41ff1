/*
 * Builds SVG_ENCODER_BUTTON_UP1's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/encoder/SVG_ENCODER_BUTTON_UP1.h"

#include "artwork/ArtPlaceholder.h"

void SVG_ENCODER_BUTTON_UP1::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
