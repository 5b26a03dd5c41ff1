/*
 * Path building for SVG_NOTE, delegated whole to the shared placeholder routine.
 */
#include "artwork/icons/SVG_NOTE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_NOTE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
