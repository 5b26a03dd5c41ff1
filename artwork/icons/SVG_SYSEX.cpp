/*
 * Path building for SVG_SYSEX, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_SYSEX.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SYSEX::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
