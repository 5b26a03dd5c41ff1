/*
 * Hands SVG_MIDI_MODES and the draw context to the shared placeholder builder.
 */
#include "artwork/icons/SVG_MIDI_MODES.h"

#include "artwork/ArtPlaceholder.h"

void SVG_MIDI_MODES::buildPaths(CDrawContext* context)
{
	art::buildPlaceholder(*this, context);
}
