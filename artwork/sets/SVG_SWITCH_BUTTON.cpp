/*
 * Calls the shared placeholder builder on itself to get its paths.
 */
#include "artwork/sets/SVG_SWITCH_BUTTON.h"

#include "artwork/ArtPlaceholder.h"

void SVG_SWITCH_BUTTON::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
