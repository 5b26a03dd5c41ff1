// Filled paths on image surfaces give the pixels of a plain cairo fill of the
// same outline, colour, transform and clip, whatever route the draw context
// takes to composite them: exactly where cairo fills them, within a few
// levels on the edges where the context's own coverage (the exact area of
// each pixel, not cairo's sampling of it) takes a translucent fill.
#include "tests/platform/gui/GuiTestSupport.h"

#include "platform/gui/detail/CairoPath.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

namespace nbtest {
namespace {

struct FillCase
{
	std::string name;
	std::function<void(CGraphicsPath&)> outline;
	CColor colour;
	CGraphicsTransform transform;
	CRect clip{}; // context space; empty: the whole surface
	bool evenOdd = false;
	bool antiAlias = true;
	float globalAlpha = 1.f;
	cairo_format_t format = CAIRO_FORMAT_ARGB32;
};

constexpr int kSize = 96;

void blob(CGraphicsPath& p)
{
	p.beginSubpath(CPoint(10.3, 20.7));
	p.addBezierCurve(CPoint(60.2, -5.1), CPoint(90.6, 40.4), CPoint(70.25, 80.8));
	p.addBezierCurve(CPoint(40.1, 95.3), CPoint(-8.5, 70.2), CPoint(10.3, 20.7));
	p.closeSubpath();
}

void star(CGraphicsPath& p)
{
	p.beginSubpath(CPoint(48, 4));
	for (int k = 1; k <= 5; ++k)
	{
		const double angle = k * 4 * M_PI / 5;
		p.addLine(CPoint(48 + 44 * std::sin(angle), 50 - 44 * std::cos(angle)));
	}
	p.closeSubpath();
}

// A background of translucent and opaque stripes, so that blending shows.
void paintBackground(cairo_surface_t* surface)
{
	cairo_surface_flush(surface);
	unsigned char* data = cairo_image_surface_get_data(surface);
	const int stride = cairo_image_surface_get_stride(surface);
	for (int y = 0; y < kSize; ++y)
		for (int x = 0; x < kSize; ++x)
		{
			const uint8_t a = (x / 7) % 3 == 0 ? 255 : static_cast<uint8_t>(40 + (x * 7 + y * 3) % 200);
			const uint8_t r = static_cast<uint8_t>((x * 5 + y) % (a + 1));
			const uint8_t g = static_cast<uint8_t>((y * 3) % (a + 1));
			const uint8_t b = static_cast<uint8_t>((x + y * 11) % (a + 1));
			const uint32_t pixel = uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
			std::memcpy(data + y * stride + x * 4, &pixel, 4);
		}
	cairo_surface_mark_dirty(surface);
}

// The fill as plain cairo does it: clip, matrix, source, fill.
void referenceFill(cairo_t* cr, const CGraphicsPath& path, const FillCase& c)
{
	cairo_save(cr);
	CRect clip = c.clip.isEmpty() ? CRect(0, 0, kSize, kSize) : c.clip;
	cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
	cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
	cairo_clip(cr);
	const CGraphicsTransform& t = c.transform;
	cairo_matrix_t m;
	cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
	cairo_set_matrix(cr, &m);
	cairo_set_antialias(cr, c.antiAlias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	VSTGUI::detail::appendPath(cr, path);
	cairo_set_fill_rule(cr, c.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
	cairo_set_source_rgba(cr, c.colour.red / 255., c.colour.green / 255., c.colour.blue / 255.,
	                      c.colour.alpha / 255. * c.globalAlpha);
	cairo_fill(cr);
	cairo_restore(cr);
}

// Fills every case in order on one surface, through the draw context and
// through plain cairo, and names the first case with a channel more than
// levels away.
::testing::AssertionResult asCairo(const std::vector<FillCase>& cases, int levels)
{
	const cairo_format_t format = cases.front().format;
	cairo_surface_t* drawn = cairo_image_surface_create(format, kSize, kSize);
	cairo_surface_t* expected = cairo_image_surface_create(format, kSize, kSize);
	paintBackground(drawn);
	paintBackground(expected);
	auto context = owned(new CDrawContext(drawn, CRect(0, 0, kSize, kSize)));
	cairo_t* cr = cairo_create(expected);
	std::string failure;
	for (const FillCase& c : cases)
	{
		auto path = owned(context->createGraphicsPath());
		c.outline(*path);
		context->saveGlobalState();
		context->setDrawMode(c.antiAlias ? kAntiAliasing : kAliasing);
		if (!c.clip.isEmpty())
			context->setClipRect(c.clip);
		context->setGlobalAlpha(c.globalAlpha);
		context->setFillColor(c.colour);
		CGraphicsTransform t = c.transform;
		context->drawGraphicsPath(
		    path, c.evenOdd ? CDrawContext::kPathFilledEvenOdd : CDrawContext::kPathFilled, &t);
		context->restoreGlobalState();
		referenceFill(cr, *path, c);

		cairo_surface_flush(drawn);
		cairo_surface_flush(expected);
		const unsigned char* a = cairo_image_surface_get_data(drawn);
		const unsigned char* b = cairo_image_surface_get_data(expected);
		const int stride = cairo_image_surface_get_stride(drawn);
		const int channels = format == CAIRO_FORMAT_RGB24 ? 3 : 4;
		for (int y = 0; y < kSize && failure.empty(); ++y)
			for (int x = 0; x < kSize * 4 && failure.empty(); ++x)
				if (x % 4 < channels && std::abs(a[y * stride + x] - b[y * stride + x]) > levels)
					failure = c.name + ": first pixel off by more than " + std::to_string(levels) + " (" +
					          std::to_string(x / 4) + ", " + std::to_string(y) + ")";
		if (!failure.empty())
			break;
	}
	cairo_destroy(cr);
	context = nullptr;
	cairo_surface_destroy(drawn);
	cairo_surface_destroy(expected);
	if (!failure.empty())
		return ::testing::AssertionFailure() << failure;
	return ::testing::AssertionSuccess();
}

CGraphicsTransform turned(double degrees, double scale, double dx, double dy)
{
	const double a = degrees * M_PI / 180;
	return CGraphicsTransform(scale * std::cos(a), -scale * std::sin(a), scale * std::sin(a),
	                          scale * std::cos(a), dx, dy);
}

const CColor kHalfBlue(20, 60, 230, 128);

const auto ellipse = [](CGraphicsPath& p) { p.addEllipse(CRect(12.4, 8.6, 83.1, 61.9)); };
const auto rect = [](CGraphicsPath& p) { p.addRect(CRect(10.3, 12.6, 70.7, 80.45)); };
const auto alignedRect = [](CGraphicsPath& p) { p.addRect(CRect(8, 9, 72, 81)); };
const auto sliver = [](CGraphicsPath& p) { p.addRect(CRect(5.5, 40.2, 90.5, 41.9)); };
const auto rounded = [](CGraphicsPath& p) { p.addRoundRect(CRect(6.3, 10.6, 88.7, 79.2), 9.5); };

// Fills cairo itself draws or covers: opaque, aliased, even-odd, nothing in
// the clip, few rows, and large shapes of a run or two a row.
std::vector<FillCase> cairosFills()
{
	return {
	    {"blob, opaque", blob, CColor(200, 10, 10, 255), {}},
	    {"blob without antialiasing", blob, kHalfBlue, {}, {}, false, false},
	    {"blob wholly outside the clip", blob, kHalfBlue, {}, CRect(85, 85, 96, 96)},
	    {"ellipse", ellipse, kHalfBlue, CGraphicsTransform(1, 0, 0, 1, 0.5, 20.25)},
	    {"star, even-odd", star, kHalfBlue, {}, {}, true},
	    {"fractional rectangle", rect, kHalfBlue, {}},
	    {"whole-pixel rectangle", alignedRect, kHalfBlue, {}},
	    {"sliver under two rows", sliver, kHalfBlue, {}},
	    {"rounded rectangle", rounded, kHalfBlue, {}},
	};
}

// Translucent fills of the context's own coverage.
std::vector<FillCase> coveredFills()
{
	return {
	    {"blob, half alpha", blob, kHalfBlue, {}},
	    {"blob, nearly clear", blob, CColor(200, 10, 10, 1), {}},
	    {"blob, nearly opaque", blob, CColor(200, 10, 10, 254), {}},
	    {"blob under a fractional scale and shift", blob, kHalfBlue,
	     CGraphicsTransform(1.37, 0, 0, 0.83, 3.3, 7.71)},
	    {"blob turned", blob, kHalfBlue, turned(27, 0.9, 30, 5)},
	    {"blob mirrored", blob, kHalfBlue, CGraphicsTransform(-1, 0, 0, 1, 96, 0)},
	    {"blob half outside the surface", blob, kHalfBlue, CGraphicsTransform(1, 0, 0, 1, -40.4, 50.2)},
	    {"blob cut by a fractional clip", blob, kHalfBlue, {}, CRect(20.4, 15.6, 61.3, 70.2)},
	    {"blob cut by a whole-pixel clip", blob, kHalfBlue, {}, CRect(0, 30, 96, 50)},
	    {"blob, global alpha", blob, CColor(10, 200, 90, 255), {}, {}, false, true, 0.37f},
	    {"blob, alpha and global alpha", blob, kHalfBlue, {}, {}, false, true, 0.6f},
	    {"small rounded rectangle", rounded, kHalfBlue, CGraphicsTransform(0.4, 0, 0, 0.4, 20.3, 30.6)},
	};
}

// How far an edge pixel of the context's own coverage may be from cairo's,
// on each channel: cairo samples 15 rows a pixel.
constexpr int kEdgeLevels = 8;

TEST(DrawContextFill, EachTranslucentFillMatchesCairo)
{
	for (const FillCase& c : cairosFills())
		EXPECT_TRUE(asCairo({c}, 0));
	for (const FillCase& c : coveredFills())
		EXPECT_TRUE(asCairo({c}, kEdgeLevels));
	// Where the star's points meet, a pixel holds windings 0, 1 and 2: its
	// coverage is the mean winding held at one, more than the area.
	EXPECT_TRUE(asCairo({{"star, winding", star, kHalfBlue, {}}}, 2 * kEdgeLevels));
}

TEST(DrawContextFill, FillsOverEarlierFillsMatchCairo)
{
	// Each fill blends over what the ones before left, on both pixel formats.
	for (cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24})
	{
		std::vector<FillCase> cases = cairosFills();
		const std::vector<FillCase> covered = coveredFills();
		cases.insert(cases.end(), covered.begin(), covered.end());
		for (FillCase& c : cases)
			c.format = format;
		EXPECT_TRUE(asCairo(cases, kEdgeLevels)) << (format == CAIRO_FORMAT_RGB24 ? "RGB24" : "ARGB32");
	}
}

TEST(DrawContextFill, UnderAnyClipAFillGivesTheWholeFillsPixels)
{
	// A partial repaint: a translucent fill through a coverage mask, under a
	// clip of whole pixels (a few rows or columns of the shape, or a part of
	// it), leaves there exactly what the fill under no such clip left. (Not
	// so cairo's own fill, whose polygon is cut to the clip.)
	const CRect clips[] = {CRect(0, 0, kSize, 3),      CRect(0, 40, kSize, 43), CRect(30, 0, 31, kSize),
	                       CRect(47, 10, 60, 90),      CRect(0, 0, 48, kSize),  CRect(48, 0, kSize, kSize),
	                       CRect(10, 10, 86, 86),      CRect(61, 33, 62, 34),   CRect(7, 0, kSize, kSize),
	                       CRect(23, 0, kSize, kSize), CRect(0, 0, 71, kSize)};
	std::vector<FillCase> cases = coveredFills();
	cases.push_back({"star, winding", star, kHalfBlue, {}});
	cases.push_back({"star, even-odd", star, kHalfBlue, {}, {}, true});
	const auto fill = [](cairo_surface_t* surface, const FillCase& c, const CRect& clip) {
		auto context = owned(new CDrawContext(surface, CRect(0, 0, kSize, kSize)));
		auto path = owned(context->createGraphicsPath());
		c.outline(*path);
		context->setDrawMode(c.antiAlias ? kAntiAliasing : kAliasing);
		CRect r = clip;
		if (!c.clip.isEmpty())
			r.bound(c.clip);
		context->setClipRect(r);
		context->setGlobalAlpha(c.globalAlpha);
		context->setFillColor(c.colour);
		CGraphicsTransform t = c.transform;
		context->drawGraphicsPath(
		    path, c.evenOdd ? CDrawContext::kPathFilledEvenOdd : CDrawContext::kPathFilled, &t);
		cairo_surface_flush(surface);
	};
	for (const FillCase& c : cases)
		for (const CRect& clip : clips)
		{
			cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
			cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
			paintBackground(whole);
			paintBackground(part);
			fill(whole, c, CRect(0, 0, kSize, kSize));
			fill(part, c, clip);
			const unsigned char* a = cairo_image_surface_get_data(whole);
			const unsigned char* b = cairo_image_surface_get_data(part);
			const int stride = cairo_image_surface_get_stride(whole);
			int differing = 0;
			for (int y = static_cast<int>(clip.top); y < clip.bottom; ++y)
				differing += std::memcmp(a + y * stride + static_cast<int>(clip.left) * 4,
				                         b + y * stride + static_cast<int>(clip.left) * 4,
				                         static_cast<size_t>(clip.getWidth()) * 4) != 0;
			EXPECT_EQ(differing, 0) << c.name << " under " << clip.left << ", " << clip.top << ", "
			                        << clip.right << ", " << clip.bottom;
			cairo_surface_destroy(whole);
			cairo_surface_destroy(part);
		}
}

} // namespace
} // namespace nbtest
