/*
 * Path building for SVG_TRANSPOSE, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_TRANSPOSE.h"

#include "artwork/ArtPlaceholder.h"

void SVG_TRANSPOSE::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
