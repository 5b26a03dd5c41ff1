/*
 * Path building for SVG_MIDI_PORT, which holds no geometry of its own here.
 */
#include "artwork/icons/SVG_MIDI_PORT.h"

#include "artwork/ArtPlaceholder.h"

void SVG_MIDI_PORT::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
