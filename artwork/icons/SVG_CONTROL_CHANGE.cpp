/*
 * Path building for SVG_CONTROL_CHANGE, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_CONTROL_CHANGE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_CONTROL_CHANGE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
