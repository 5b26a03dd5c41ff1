/*
 * Hands SVG_SAVE_ICON to the same placeholder builder that SVG_SAVE uses.
 */
#include "artwork/icons/SVG_SAVE_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SAVE_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
