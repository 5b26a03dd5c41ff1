/*
 * Path building for SVG_PDF_MANUAL, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_PDF_MANUAL.h"

#include "artwork/ArtPlaceholder.h"

void SVG_PDF_MANUAL::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
