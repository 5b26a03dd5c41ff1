/*
 * Builds SVG_PITCHBEND's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_PITCHBEND.h"

#include "artwork/ArtPlaceholder.h"

void SVG_PITCHBEND::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
