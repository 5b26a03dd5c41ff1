#pragma once
// The benchmarks' 600-shape test artwork as the engine holds it, on a square
// canvas, for the engine's drawing and for the direct cairo fill.

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "toolkit/vector/QVPathContainer.h"

#include "bench/toolkit/vector/BenchShapes.h"

#include <string>
#include <vector>

inline constexpr int kBenchCanvas = 512;

class BenchArtwork : public QVPathContainer
{
public:
	explicit BenchArtwork(const std::vector<std::string>& s) : shapes(s) {}
	void buildPaths(VSTGUI::CDrawContext* context) override
	{
		if (isBuilt())
			return;
		for (size_t i = 0; i < shapes.size(); ++i)
		{
			VSTGUI::CGraphicsPath* path = context->createGraphicsPath();
			addSVGPath(path, shapes[i].c_str());
			addPath(path, VSTGUI::CColor::fromRGBA(benchColour(i)));
		}
	}

private:
	const std::vector<std::string>& shapes;
};
