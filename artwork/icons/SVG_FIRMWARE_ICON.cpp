/*
 * Path building for SVG_FIRMWARE_ICON, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_FIRMWARE_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_FIRMWARE_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
