#include "platform/gui/detail/PangoText.h"

#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/detail/CairoPath.h"
#include "platform/gui/detail/LayoutCache.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace VSTGUI::detail {

namespace {

// Font options made once and destroyed with the module's statics (cairo
// stays loaded, see CDrawContext.cpp), so that a host unloading the module
// does not lose them on the heap. Pango copies the options it is given.
using FontOptions = std::unique_ptr<cairo_font_options_t, decltype (&cairo_font_options_destroy)>;

const cairo_font_options_t* fixedFontOptions ()
{
	static const FontOptions options (
	    [] {
		    cairo_font_options_t* o = cairo_font_options_create ();
		    cairo_font_options_set_antialias (o, CAIRO_ANTIALIAS_GRAY);
		    cairo_font_options_set_hint_style (o, CAIRO_HINT_STYLE_SLIGHT);
		    cairo_font_options_set_hint_metrics (o, CAIRO_HINT_METRICS_OFF);
		    cairo_font_options_set_subpixel_order (o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
		    return o;
	    }(),
	    &cairo_font_options_destroy);
	return options.get ();
}

PangoFontMap* fontMap ()
{
	static PangoFontMap* map = [] {
		PangoFontMap* m = pango_cairo_font_map_new ();
		pango_cairo_font_map_set_resolution (PANGO_CAIRO_FONT_MAP (m), 96.);
		return m;
	}();
	return map;
}

PangoContext* newContext (const cairo_font_options_t* options)
{
	PangoContext* c = pango_font_map_create_context (fontMap ());
	pango_cairo_context_set_font_options (c, options);
	// Fractional advances, as the unhinted metrics give them.
	pango_context_set_round_glyph_positions (c, FALSE);
	return c;
}

// Outlines are meant for any scale: no hinting at all.
const cairo_font_options_t* outlineFontOptions ()
{
	static const FontOptions options (
	    [] {
		    cairo_font_options_t* o = cairo_font_options_copy (fixedFontOptions ());
		    cairo_font_options_set_hint_style (o, CAIRO_HINT_STYLE_NONE);
		    return o;
	    }(),
	    &cairo_font_options_destroy);
	return options.get ();
}

PangoContext* outlineContext ()
{
	static PangoContext* c = newContext (outlineFontOptions ());
	return c;
}

// Measuring happens in an untransformed context.
PangoContext* measureContext ()
{
	static PangoContext* c = newContext (fixedFontOptions ());
	return c;
}

// Drawing follows the target's transform; the context is updated per call.
PangoContext* drawContext ()
{
	static PangoContext* c = newContext (fixedFontOptions ());
	return c;
}

PangoContext* variantContext (cairo_antialias_t antialias, cairo_hint_metrics_t metrics)
{
	const FontOptions o (cairo_font_options_copy (fixedFontOptions ()), &cairo_font_options_destroy);
	cairo_font_options_set_antialias (o.get (), antialias);
	cairo_font_options_set_hint_metrics (o.get (), metrics);
	return newContext (o.get ());
}

PangoContext* aliasedDrawContext ()
{
	static PangoContext* c = variantContext (CAIRO_ANTIALIAS_NONE, CAIRO_HINT_METRICS_OFF);
	return c;
}

// The same glyphs with hinted metrics, for the draws whose hinted outlines
// overflow their unhinted boxes (see showText).
PangoContext* hintedDrawContext ()
{
	static PangoContext* c = variantContext (CAIRO_ANTIALIAS_GRAY, CAIRO_HINT_METRICS_ON);
	return c;
}

PangoContext* hintedAliasedDrawContext ()
{
	static PangoContext* c = variantContext (CAIRO_ANTIALIAS_NONE, CAIRO_HINT_METRICS_ON);
	return c;
}

using FontKey = std::tuple<std::string, double, int32_t>;

FontKey keyOf (const CFontDesc& font)
{
	const FontView view (font, kBoldFace | kItalicFace);
	return {std::string (view.family), view.size, view.style};
}

const PangoFontDescription* description (const CFontDesc& font)
{
	static std::map<FontKey, PangoFontDescription*> cache;
	const FontKey key = keyOf (font);
	auto it = cache.find (key);
	if (it != cache.end ())
		return it->second;
	PangoFontDescription* d = pango_font_description_new ();
	pango_font_description_set_family (d, std::get<0> (key).c_str ());
	pango_font_description_set_absolute_size (d, std::get<1> (key) * PANGO_SCALE);
	pango_font_description_set_weight (d, (std::get<2> (key) & kBoldFace) ? PANGO_WEIGHT_BOLD
	                                                                      : PANGO_WEIGHT_NORMAL);
	pango_font_description_set_style (d, (std::get<2> (key) & kItalicFace) ? PANGO_STYLE_ITALIC
	                                                                       : PANGO_STYLE_NORMAL);
	cache.emplace (key, d);
	return d;
}

PangoLayout* makeLayout (PangoContext* context, const CFontDesc& font, const char* utf8)
{
	PangoLayout* layout = pango_layout_new (context);
	pango_layout_set_font_description (layout, description (font));
	pango_layout_set_single_paragraph_mode (layout, TRUE);
	const int32_t style = font.getStyle ();
	if (style & (kUnderlineFace | kStrikethroughFace))
	{
		PangoAttrList* attrs = pango_attr_list_new ();
		if (style & kUnderlineFace)
			pango_attr_list_insert (attrs, pango_attr_underline_new (PANGO_UNDERLINE_SINGLE));
		if (style & kStrikethroughFace)
			pango_attr_list_insert (attrs, pango_attr_strikethrough_new (TRUE));
		pango_layout_set_attributes (layout, attrs);
		pango_attr_list_unref (attrs);
	}
	pango_layout_set_text (layout, utf8 ? utf8 : "", -1);
	return layout;
}

// Recently used layouts per context: the same labels are drawn over and
// over. A layout re-lays itself out when its context changes (a new scale).
constexpr std::size_t kLayoutsPerContext = 1024;

LayoutCache& measureLayouts ()
{
	static LayoutCache cache (measureContext, makeLayout, kLayoutsPerContext);
	return cache;
}

LayoutCache& drawLayouts (bool antialias, bool hintedMetrics)
{
	static LayoutCache plain (drawContext, makeLayout, kLayoutsPerContext);
	static LayoutCache aliased (aliasedDrawContext, makeLayout, kLayoutsPerContext);
	static LayoutCache hinted (hintedDrawContext, makeLayout, kLayoutsPerContext);
	static LayoutCache hintedAliased (hintedAliasedDrawContext, makeLayout, kLayoutsPerContext);
	if (hintedMetrics)
		return antialias ? hinted : hintedAliased;
	return antialias ? plain : aliased;
}

PangoLayout* drawLayout (cairo_t* cr, const CFontDesc& font, const char* utf8, bool antialias,
                         bool hintedMetrics)
{
	LayoutCache& layouts = drawLayouts (antialias, hintedMetrics);
	layouts.follow (cr);
	return layouts.get (font, utf8);
}

// The ink's top and bottom relative to the baseline, in user units.
std::pair<double, double> inkRows (PangoLayout* layout)
{
	PangoRectangle ink;
	pango_layout_get_extents (layout, &ink, nullptr);
	const int base = pango_layout_get_baseline (layout);
	return {(ink.y - base) / double (PANGO_SCALE), (ink.y + ink.height - base) / double (PANGO_SCALE)};
}

// Cairo places each glyph at the whole pixel nearest its origin and
// composites it only within its box there, taken from the metrics: with
// unhinted metrics that box is the unhinted outline's, while the glyph drawn
// is the hinted one. Where hinting moved the text's top above (or its bottom
// below) the pixel rows of the unhinted box, those rows are lost, wherever
// the text stands: "MIDI FILTERS" at 10 px lost the bars of its F, T and E.
// True when the hinted layout's ink reaches beyond the unhinted box, in
// device rows (for a transform that scales and translates).
bool hintedInkCut (cairo_t* cr, PangoLayout* plain, PangoLayout* hinted)
{
	cairo_matrix_t m;
	cairo_get_matrix (cr, &m);
	if (m.xy != 0. || m.yx != 0. || m.yy <= 0.)
		return false;
	const auto [boxTop, boxBottom] = inkRows (plain);
	const auto [inkTop, inkBottom] = inkRows (hinted);
	return std::round (inkTop * m.yy) < std::floor (boxTop * m.yy) ||
	       std::round (inkBottom * m.yy) > std::ceil (boxBottom * m.yy);
}

// Something to lay out: valid UTF-8 text and a font of a finite size
// (0 means the default size).
bool drawable (const CFontDesc& font, const char* utf8)
{
	return std::isfinite (font.getSize ()) && utf8 && *utf8 && g_utf8_validate (utf8, -1, nullptr);
}

} // namespace

FontMetrics fontMetrics (const CFontDesc& font)
{
	static std::map<FontKey, FontMetrics> cache;
	const FontKey key = keyOf (font);
	auto it = cache.find (key);
	if (it != cache.end ())
		return it->second;
	FontMetrics m;
	PangoLayout* layout = makeLayout (measureContext (), font, "M");
	PangoRectangle ink, logical;
	pango_layout_get_extents (layout, &ink, &logical);
	const double baseline = pango_layout_get_baseline (layout) / double (PANGO_SCALE);
	m.ascent = baseline - logical.y / double (PANGO_SCALE);
	m.descent = (logical.y + logical.height) / double (PANGO_SCALE) - baseline;
	m.capHeight = ink.height > 0 ? baseline - ink.y / double (PANGO_SCALE) : std::get<1> (key) / 2. + 1.;
	g_object_unref (layout);
	cache.emplace (key, m);
	return m;
}

double textWidth (const CFontDesc& font, const char* utf8)
{
	if (!drawable (font, utf8))
		return 0.;
	PangoRectangle logical;
	pango_layout_get_extents (measureLayouts ().get (font, utf8), nullptr, &logical);
	return logical.width / double (PANGO_SCALE);
}

void showText (cairo_t* cr, const CFontDesc& font, const char* utf8, const CPoint& baseline, bool antialias)
{
	if (!drawable (font, utf8))
		return;
	PangoLayout* layout = drawLayout (cr, font, utf8, antialias, false);
	PangoLayout* hinted = drawLayout (cr, font, utf8, antialias, true);
	if (hintedInkCut (cr, layout, hinted))
		layout = hinted;
	const double base = pango_layout_get_baseline (layout) / double (PANGO_SCALE);
	cairo_move_to (cr, baseline.x, baseline.y - base);
	pango_cairo_show_layout (cr, layout);
}

// Glyph outlines are taken on an unbounded target: cairo drops the glyphs
// that lie beyond a bounded target's extents, which cut long texts short.
cairo_t* outlineTarget ()
{
	static cairo_t* cr = [] {
		cairo_surface_t* s = cairo_recording_surface_create (CAIRO_CONTENT_COLOR_ALPHA, nullptr);
		cairo_t* c = cairo_create (s);
		cairo_surface_destroy (s);
		return c;
	}();
	return cr;
}

bool textPath (const CFontDesc& font, const char* utf8, const CPoint& baseline, CGraphicsPath& out)
{
	if (!drawable (font, utf8))
		return false;
	cairo_t* cr = outlineTarget ();
	cairo_save (cr);
	cairo_identity_matrix (cr);
	cairo_new_path (cr);
	PangoLayout* layout = makeLayout (outlineContext (), font, utf8);
	const double base = pango_layout_get_baseline (layout) / double (PANGO_SCALE);
	cairo_move_to (cr, baseline.x, baseline.y - base);
	pango_cairo_layout_path (cr, layout);
	g_object_unref (layout);
	cairo_path_t* path = cairo_copy_path (cr);
	appendCairoPath (path, out);
	cairo_path_destroy (path);
	cairo_new_path (cr);
	cairo_restore (cr);
	return !out.isEmpty ();
}

std::string resolvedFamily (const CFontDesc& font)
{
	PangoFont* f = pango_font_map_load_font (fontMap (), measureContext (), description (font));
	if (!f)
		return {};
	PangoFontDescription* d = pango_font_describe (f);
	std::string family = pango_font_description_get_family (d) ? pango_font_description_get_family (d) : "";
	pango_font_description_free (d);
	g_object_unref (f);
	return family;
}

} // namespace VSTGUI::detail
