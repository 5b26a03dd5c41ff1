/*
 * Builds SVG_RENAME_ICON's paths through the shared placeholder routine, passing itself.
 */
#include "artwork/icons/SVG_RENAME_ICON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_RENAME_ICON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
