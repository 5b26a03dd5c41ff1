#pragma once
// Small artworks built from tables, as the generated artwork classes are.

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"
#include "toolkit/vector/QVPathContainer.h"

#include <cstdint>
#include <vector>

struct TestShape
{
	const char* data; // path data, or null for an ellipse
	uint32_t rgba;
	const char* id = nullptr;
	const char* label = nullptr;
	const char* gradient = nullptr;
	double ellipse[4] = {}; // cx, cy, rx, ry when data is null
};

struct TestGradient
{
	const char* name;
	bool radial;
	uint32_t stop0, stop1;
	double g[5]; // linear: x1, x2, y1, y2; radial: cx, cy, r, dx, dy
	QVMatrix matrix;
};

class TestArtwork : public QVPathContainer
{
public:
	explicit TestArtwork(std::vector<TestShape> s, std::vector<TestGradient> g = {})
	    : shapes(std::move(s)), gradientRows(std::move(g))
	{}

	void buildPaths(VSTGUI::CDrawContext* context) override
	{
		++builds;
		if (isBuilt())
			return;
		for (const TestGradient& row : gradientRows)
		{
			auto* gradient = VSTGUI::CGradient::create(0, 1, VSTGUI::CColor::fromRGBA(row.stop0),
			                                           VSTGUI::CColor::fromRGBA(row.stop1));
			if (row.radial)
				addGradient(gradient, row.name, row.g[0], row.g[1], row.g[2], row.g[3], row.g[4], row.matrix);
			else
				addGradient(gradient, row.name, row.g[0], row.g[1], row.g[2], row.g[3], row.matrix);
		}
		for (const TestShape& shape : shapes)
		{
			VSTGUI::CGraphicsPath* path = context->createGraphicsPath();
			if (shape.data)
				addSVGPath(path, shape.data);
			else
				addSVGEllipse(path, shape.ellipse[0], shape.ellipse[1], shape.ellipse[2], shape.ellipse[3]);
			addPath(path, VSTGUI::CColor::fromRGBA(shape.rgba), shape.id, shape.label, shape.gradient);
		}
	}

	int builds = 0;

private:
	std::vector<TestShape> shapes;
	std::vector<TestGradient> gradientRows;
};

// An offscreen image to draw into and read back.
struct Canvas
{
	// Drawn as the toolkit's views draw: anti-aliased, not snapped to pixels.
	Canvas(int w, int h) : context(VSTGUI::COffscreenContext::create(VSTGUI::CPoint(w, h)))
	{
		context->beginDraw();
		context->setDrawMode(VSTGUI::CDrawMode(VSTGUI::kAntiAliasing | VSTGUI::kNonIntegralMode));
	}
	VSTGUI::CDrawContext* operator->() { return context.get(); }
	VSTGUI::CDrawContext* get() { return context.get(); }

	// Straight (not premultiplied) colour of a pixel.
	VSTGUI::CColor pixel(int x, int y)
	{
		context->endDraw();
		const uint32_t p = context->getBitmap()->getPixel(x, y);
		context->beginDraw();
		const int a = p >> 24;
		auto channel = [a](uint32_t v) {
			return a ? static_cast<uint8_t>((v * 255 + a / 2) / a) : uint8_t(0);
		};
		return VSTGUI::CColor(channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF),
		                      static_cast<uint8_t>(a));
	}

	VSTGUI::SharedPointer<VSTGUI::COffscreenContext> context;
};
