/*
 * Path building for SVG_LOAD_PRESET, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_LOAD_PRESET.h"

#include "artwork/ArtPlaceholder.h"

void SVG_LOAD_PRESET::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
