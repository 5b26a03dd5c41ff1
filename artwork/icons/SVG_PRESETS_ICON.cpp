/*
 * Path building for SVG_PRESETS_ICON, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_PRESETS_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_PRESETS_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
