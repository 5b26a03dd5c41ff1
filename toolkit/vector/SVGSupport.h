#pragma once
// The older, narrower path reader of the word mark: "m", a blank, then
// "x,y" pairs each followed by a blank, and "z". Inherited by the views
// that draw such data.

#include "platform/gui/CGraphicsTransform.h"
#include "platform/gui/CRect.h"

#include <cstddef>

namespace VSTGUI {
class CGraphicsPath;
}
class QVPathSink;

class SVGSupport
{
public:
	// Points per string; later points are not added.
	static constexpr std::size_t kMaxPoints = 500;
	// Characters per number; further characters are ignored.
	static constexpr std::size_t kMaxNumberText = 23;

	// Appends the figures of data to path.
	static void addToPath(VSTGUI::CGraphicsPath* path, const char* data);
	// The same into any sink.
	static void addToSink(QVPathSink& sink, const char* data);
	// Makes transform map src, scaled with kept aspect, centred into dest and
	// moved by (dx, dy), after what it did before; returns the scale.
	static float centerPathTransform(VSTGUI::CGraphicsTransform* transform, VSTGUI::CRect src,
	                                 VSTGUI::CRect dest, float dx, float dy);
};
