/*
 * Path building for SVG_ENCODER_BUTTON_UP2, delegated whole to the shared placeholder routine.
 */
#include "artwork/encoder/SVG_ENCODER_BUTTON_UP2.h"

#include "artwork/ArtPlaceholder.h"

void SVG_ENCODER_BUTTON_UP2::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
