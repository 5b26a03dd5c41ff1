// Drawings whose pixels depend on nothing but a key and where they fall on
// the pixel grid, kept as images of the surface's own pixels: drawn once on
// a transparent image, then composited at whole pixels, which gives the
// pixels of drawing them again (cairo composites a fill over the surface
// the same way). A drawing is kept from its second request on, so that one
// whose key changes every frame is drawn directly; the images are bounded
// by a byte budget, the least recently used freed first. GUI thread only.
#pragma once

#include "platform/gui/CRect.h"

#include <array>
#include <cstddef>
#include <functional>

namespace VSTGUI {

class CDrawContext;

struct KeptDrawingKey
{
	// Who draws it: an address of the drawing code's own.
	const void* kind = nullptr;
	// What its pixels depend on besides its place (sizes, colours, ...).
	std::array<double, 8> values{};
	bool operator== (const KeptDrawingKey&) const = default;
};

// Paints draw's pixels into context, from the kept image when there is
// one. box, in the context's coordinates, holds everything draw paints;
// draw leaves the context's state as it found it. Drawn directly where an
// image cannot stand for it: a faded context, a turned or mirrored
// transform, a huge box.
void drawKept (CDrawContext* context, const KeptDrawingKey& key, const CRect& box,
               const std::function<void (CDrawContext*)>& draw);

// Frees every kept image (the GUI library's end).
void forgetKeptDrawings ();
std::size_t keptDrawingBytes ();

} // namespace VSTGUI
