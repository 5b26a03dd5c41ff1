/*
 * Holds a gradient's colour stops in a multimap, which keeps them sorted by offset however they
 * are added.
 */
#pragma once

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CColor.h"

#include <map>

namespace VSTGUI {

// Colour stops at offsets 0..1, ordered by offset.
class CGradient : public CBaseObject
{
public:
	using ColorStopMap = std::multimap<double, CColor>;

	static CGradient* create (const ColorStopMap& stops);
	static CGradient* create (double color1Start, double color2Start, const CColor& color1,
	                          const CColor& color2);

	explicit CGradient (const ColorStopMap& stops = {}) : colorStops (stops) {}

	// Stops with equal offsets are all kept, in the order they were added. The offset is stored as
	// given, without clamping to 0..1.
	void addColorStop (double start, const CColor& color) { colorStops.emplace (start, color); }
	void addColorStop (const std::pair<double, CColor>& stop) { colorStops.insert (stop); }
	const ColorStopMap& getColorStops () const { return colorStops; }

private:
	ColorStopMap colorStops;
};

} // namespace VSTGUI
