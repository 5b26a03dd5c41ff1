// A caller's colour as the icons' users give it, by pixel probes: in colour
// mode 0 it lands on the first shape only (a transparent or faint backdrop
// then shows as a filled box, as kept), in mode 2 on every shape; with
// transparent white every shape keeps its own colour.

#include "artwork/SVGPathView.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>

using namespace VSTGUI;

namespace {

const CColor kNoColour(255, 255, 255, 0);
const CColor kCaller(0, 0, 255, 255);

QVPathContainer* findIcon(SVGPathView& store, const char* className)
{
	for (const SVGPathView::Member& m : store.members())
		if (std::strcmp(m.className, className) == 0)
			return dynamic_cast<QVPathContainer*>(m.artwork);
	return nullptr;
}

// A point of the icon, in its own units, and the shape drawn on top there.
struct Probe
{
	const char* icon;
	const char* where;
	double x, y;
	size_t topShape;
};

const Probe kProbes[] = {
    {"SVG_MORE", "frame rectangle", 152.0, 111.0, 0},
    {"SVG_MORE", "last dot", 192.27, 118.16, 7},
    {"SVG_TIPS", "backdrop", 50.0, 5.0, 0},
    {"SVG_TIPS", "tooltip box", 5.0, 5.0, 1},
    {"SVG_TIPS", "pointer", 38.5, 35.0, 2},
    {"SVG_JACK", "outer ring", 1.2, 13.87, 0},
    {"SVG_JACK", "bore", 13.87, 13.87, 3},
    {"SVG_FILTER_DOWN", "backdrop", 3.0, 60.0, 0},
    {"SVG_FILTER_DOWN", "bar", 25.61, 34.6, 1},
};

struct Case
{
	Probe probe;
	int mode;
	bool caller;
};

std::ostream& operator<<(std::ostream& os, const Case& c)
{
	return os << c.probe.icon << " " << c.probe.where << ", mode " << c.mode
	          << (c.caller ? ", caller colour" : ", own colours");
}

// Premultiplied ARGB of a colour over transparency, as the bitmap holds it.
uint32_t premultiplied(const CColor& c)
{
	auto channel = [&](uint8_t v) { return uint32_t(std::lround(v * c.alpha / 255.0)); };
	return uint32_t(c.alpha) << 24 | channel(c.red) << 16 | channel(c.green) << 8 | channel(c.blue);
}

bool near(uint32_t got, uint32_t want)
{
	for (int shift : {0, 8, 16, 24})
		if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > 2)
			return false;
	return true;
}

class IconCallerColour : public testing::TestWithParam<Case>
{};

TEST_P(IconCallerColour, LandsWhereTheModeSays)
{
	const Case& c = GetParam();
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	QVPathContainer* art = findIcon(store, c.probe.icon);
	ASSERT_NE(art, nullptr);
	auto probeContext = COffscreenContext::create(CPoint(4, 4));
	const CRect frame = art->getBounds(probeContext);
	ASSERT_GT(art->getPaths().size(), c.probe.topShape);

	// The frame fills the image exactly, so artwork points map by one scale.
	const double scale = 320 / std::max(frame.getWidth(), frame.getHeight());
	auto context = COffscreenContext::create(
	    CPoint(std::ceil(frame.getWidth() * scale), std::ceil(frame.getHeight() * scale)));
	ASSERT_TRUE(context);
	context->beginDraw();
	EXPECT_TRUE(art->draw(context, CRect(0, 0, frame.getWidth() * scale, frame.getHeight() * scale), 3,
	                      c.caller ? kCaller : kNoColour, false, c.mode));
	context->endDraw();

	const CColor own = art->getPaths()[c.probe.topShape].colour;
	const bool recoloured = c.caller && (c.mode == 2 || c.probe.topShape == 0);
	const uint32_t want = premultiplied(recoloured ? kCaller : own);
	const uint32_t got = context->getBitmap()->getPixel(int((c.probe.x - frame.left) * scale),
	                                                    int((c.probe.y - frame.top) * scale));
	EXPECT_TRUE(near(got, want)) << std::hex << "pixel 0x" << got << ", expected 0x" << want;
}

std::vector<Case> cases()
{
	std::vector<Case> out;
	for (const Probe& p : kProbes)
		for (const Case& c : {Case{p, 0, false}, Case{p, 0, true}, Case{p, 2, true}})
			out.push_back(c);
	return out;
}

INSTANTIATE_TEST_SUITE_P(Probes, IconCallerColour, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
	                         std::string name =
	                             std::string(info.param.probe.icon) + "_" + info.param.probe.where + "_mode" +
	                             std::to_string(info.param.mode) + (info.param.caller ? "_caller" : "_own");
	                         std::replace(name.begin(), name.end(), ' ', '_');
	                         return name;
                         });

TEST(IconFrame, FilterBarSetsTheFramesTopAndBottom)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	auto context = COffscreenContext::create(CPoint(4, 4));
	const CRect frame = store.mSVG_FILTER.getBounds(context);
	ASSERT_FALSE(store.mSVG_FILTER.getPaths().empty());
	const CRect bar = store.mSVG_FILTER.getPaths()[0].path->getBoundingBox();
	EXPECT_NEAR(bar.top, 73.53, 1e-6);
	EXPECT_NEAR(bar.bottom, 127.46, 1e-6);
	EXPECT_NEAR(frame.top, bar.top, 0.005);
	EXPECT_NEAR(frame.bottom, bar.bottom, 0.005);
}

} // namespace
