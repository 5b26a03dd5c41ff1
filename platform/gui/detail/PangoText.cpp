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
#include <thread>
#include <tuple>
#include <utility>

namespace VSTGUI::detail {

namespace {

using FontOptions = std::unique_ptr<cairo_font_options_t, decltype (&cairo_font_options_destroy)>;
template <typename T>
using Object = std::unique_ptr<T, decltype (&g_object_unref)>;
using FontKey = std::tuple<std::string, double, int32_t>;
using Description = std::unique_ptr<PangoFontDescription, decltype (&pango_font_description_free)>;

// Every layout uses these, never the machine's fontconfig ones.
FontOptions fixedFontOptions ()
{
	FontOptions o (cairo_font_options_create (), &cairo_font_options_destroy);
	cairo_font_options_set_antialias (o.get (), CAIRO_ANTIALIAS_GRAY);
	cairo_font_options_set_hint_style (o.get (), CAIRO_HINT_STYLE_SLIGHT);
	cairo_font_options_set_hint_metrics (o.get (), CAIRO_HINT_METRICS_OFF);
	cairo_font_options_set_subpixel_order (o.get (), CAIRO_SUBPIXEL_ORDER_DEFAULT);
	return o;
}

// Outlines are meant for any scale: no hinting at all.
FontOptions outlineFontOptions ()
{
	FontOptions o = fixedFontOptions ();
	cairo_font_options_set_hint_style (o.get (), CAIRO_HINT_STYLE_NONE);
	return o;
}

FontOptions variantFontOptions (cairo_antialias_t antialias, cairo_hint_metrics_t metrics)
{
	FontOptions o = fixedFontOptions ();
	cairo_font_options_set_antialias (o.get (), antialias);
	cairo_font_options_set_hint_metrics (o.get (), metrics);
	return o;
}

Object<PangoFontMap> newFontMap ()
{
	Object<PangoFontMap> map (pango_cairo_font_map_new (), &g_object_unref);
	pango_cairo_font_map_set_resolution (PANGO_CAIRO_FONT_MAP (map.get ()), 96.);
	return map;
}

// Pango copies the options it is given.
Object<PangoContext> newContext (PangoFontMap* map, FontOptions options)
{
	Object<PangoContext> c (pango_font_map_create_context (map), &g_object_unref);
	pango_cairo_context_set_font_options (c.get (), options.get ());
	// Fractional advances, as the unhinted metrics give them.
	pango_context_set_round_glyph_positions (c.get (), FALSE);
	return c;
}

// Glyph outlines are taken on an unbounded target: cairo drops the glyphs
// that lie beyond a bounded target's extents, which cut long texts short.
std::unique_ptr<cairo_t, decltype (&cairo_destroy)> newOutlineTarget ()
{
	cairo_surface_t* s = cairo_recording_surface_create (CAIRO_CONTENT_COLOR_ALPHA, nullptr);
	std::unique_ptr<cairo_t, decltype (&cairo_destroy)> cr (cairo_create (s), &cairo_destroy);
	cairo_surface_destroy (s);
	return cr;
}

PangoContext* measureContext ();
PangoContext* drawContext ();
PangoContext* aliasedDrawContext ();
PangoContext* hintedDrawContext ();
PangoContext* hintedAliasedDrawContext ();
PangoLayout* makeLayout (PangoContext* context, const CFontDesc& font, const char* utf8);

// Recently used layouts per context: the same labels are drawn over and
// over. A layout re-lays itself out when its context changes (a new scale).
constexpr std::size_t kLayoutsPerContext = 1024;

// Everything the text functions make: made at the first text, released by
// endText when the GUI library ends, so that a host unloading the module
// gets it all back. Members go in reverse: the layouts before their
// contexts, the contexts before the font map.
struct TextState
{
	Object<PangoFontMap> map = newFontMap ();
	// Measuring happens in an untransformed context; drawing follows the
	// target's transform, the context updated per call.
	Object<PangoContext> measure = newContext (map.get (), fixedFontOptions ());
	Object<PangoContext> draw = newContext (map.get (), fixedFontOptions ());
	Object<PangoContext> aliased =
	    newContext (map.get (), variantFontOptions (CAIRO_ANTIALIAS_NONE, CAIRO_HINT_METRICS_OFF));
	// The same glyphs with hinted metrics, for the draws whose hinted
	// outlines overflow their unhinted boxes (see showText).
	Object<PangoContext> hinted =
	    newContext (map.get (), variantFontOptions (CAIRO_ANTIALIAS_GRAY, CAIRO_HINT_METRICS_ON));
	Object<PangoContext> hintedAliased =
	    newContext (map.get (), variantFontOptions (CAIRO_ANTIALIAS_NONE, CAIRO_HINT_METRICS_ON));
	Object<PangoContext> outline = newContext (map.get (), outlineFontOptions ());
	std::unique_ptr<cairo_t, decltype (&cairo_destroy)> outlineTarget = newOutlineTarget ();
	std::map<FontKey, Description> descriptions;
	std::map<FontKey, FontMetrics> metrics;
	LayoutCache measureLayouts{measureContext, makeLayout, kLayoutsPerContext};
	LayoutCache drawLayouts{drawContext, makeLayout, kLayoutsPerContext};
	LayoutCache aliasedLayouts{aliasedDrawContext, makeLayout, kLayoutsPerContext};
	LayoutCache hintedLayouts{hintedDrawContext, makeLayout, kLayoutsPerContext};
	LayoutCache hintedAliasedLayouts{hintedAliasedDrawContext, makeLayout, kLayoutsPerContext};
};

// Used from the GUI thread only, as all drawing is.
std::unique_ptr<TextState>& textState ()
{
	static std::unique_ptr<TextState> state;
	return state;
}

// A text state being made by prepareText's thread, read once it has ended.
struct Prepared
{
	std::thread thread;
	std::unique_ptr<TextState> state;
	// A process may end with the module loaded and no text drawn.
	~Prepared ()
	{
		if (thread.joinable ())
			thread.join ();
	}
};

Prepared& prepared ()
{
	static Prepared p;
	return p;
}

// The prepared state, once its thread has ended, when no other was made.
void adoptPrepared ()
{
	Prepared& p = prepared ();
	if (!p.thread.joinable ())
		return;
	p.thread.join ();
	if (!textState ())
		textState () = std::move (p.state);
	p.state.reset ();
}

TextState& text ()
{
	std::unique_ptr<TextState>& state = textState ();
	if (!state)
	{
		adoptPrepared ();
		if (!state)
			state = std::make_unique<TextState> ();
	}
	return *state;
}

PangoContext* measureContext () { return text ().measure.get (); }
PangoContext* drawContext () { return text ().draw.get (); }
PangoContext* aliasedDrawContext () { return text ().aliased.get (); }
PangoContext* hintedDrawContext () { return text ().hinted.get (); }
PangoContext* hintedAliasedDrawContext () { return text ().hintedAliased.get (); }

FontKey keyOf (const CFontDesc& font)
{
	const FontView view (font, kBoldFace | kItalicFace);
	return {std::string (view.family), view.size, view.style};
}

const PangoFontDescription* description (const CFontDesc& font)
{
	std::map<FontKey, Description>& cache = text ().descriptions;
	const FontKey key = keyOf (font);
	auto it = cache.find (key);
	if (it != cache.end ())
		return it->second.get ();
	PangoFontDescription* d = pango_font_description_new ();
	pango_font_description_set_family (d, std::get<0> (key).c_str ());
	pango_font_description_set_absolute_size (d, std::get<1> (key) * PANGO_SCALE);
	pango_font_description_set_weight (d, (std::get<2> (key) & kBoldFace) ? PANGO_WEIGHT_BOLD
	                                                                      : PANGO_WEIGHT_NORMAL);
	pango_font_description_set_style (d, (std::get<2> (key) & kItalicFace) ? PANGO_STYLE_ITALIC
	                                                                       : PANGO_STYLE_NORMAL);
	cache.emplace (key, Description (d, &pango_font_description_free));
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

LayoutCache& drawLayouts (bool antialias, bool hintedMetrics)
{
	TextState& t = text ();
	if (hintedMetrics)
		return antialias ? t.hintedLayouts : t.hintedAliasedLayouts;
	return antialias ? t.drawLayouts : t.aliasedLayouts;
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
	std::map<FontKey, FontMetrics>& cache = text ().metrics;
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
	pango_layout_get_extents (text ().measureLayouts.get (font, utf8), nullptr, &logical);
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

bool textPath (const CFontDesc& font, const char* utf8, const CPoint& baseline, CGraphicsPath& out)
{
	if (!drawable (font, utf8))
		return false;
	cairo_t* cr = text ().outlineTarget.get ();
	cairo_save (cr);
	cairo_identity_matrix (cr);
	cairo_new_path (cr);
	PangoLayout* layout = makeLayout (text ().outline.get (), font, utf8);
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
	PangoFont* f = pango_font_map_load_font (text ().map.get (), measureContext (), description (font));
	if (!f)
		return {};
	PangoFontDescription* d = pango_font_describe (f);
	std::string family = pango_font_description_get_family (d) ? pango_font_description_get_family (d) : "";
	pango_font_description_free (d);
	g_object_unref (f);
	return family;
}

void prepareText ()
{
	Prepared& p = prepared ();
	if (textState () || p.thread.joinable ())
		return;
	p.thread = std::thread ([&p] {
		auto state = std::make_unique<TextState> ();
		// A text in the editor's family: fontconfig's start, and its font
		// file opened and shaped with, which every size shares.
		Description d (pango_font_description_new (), &pango_font_description_free);
		pango_font_description_set_family (d.get (), "Arial");
		pango_font_description_set_absolute_size (d.get (), 12 * PANGO_SCALE);
		Object<PangoLayout> layout (pango_layout_new (state->measure.get ()), &g_object_unref);
		pango_layout_set_font_description (layout.get (), d.get ());
		pango_layout_set_text (layout.get (), "Notaboard", -1);
		pango_layout_get_extents (layout.get (), nullptr, nullptr);
		layout.reset ();
		p.state = std::move (state);
	});
}

void endText ()
{
	adoptPrepared ();
	textState ().reset ();
}

} // namespace VSTGUI::detail
