/*
 * Path building for SVG_AT_ICON, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_AT_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_AT_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
