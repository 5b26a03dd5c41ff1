/*
 * Keeps text layouts in a list ordered by last use, with a hash index over it. The index's keys
 * are views into the strings of the list's entries, so an entry has to outlive its key. Lookups
 * build a key from the caller's strings without copying; a miss copies them into a new entry.
 */
#include "platform/gui/detail/LayoutCache.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>
#include <utility>

namespace VSTGUI::detail {

namespace {

constexpr double kDefaultSize = 12.;

std::size_t combine (std::size_t seed, std::size_t value)
{
	return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

} // namespace

FontView::FontView (const CFontDesc& font, int32_t styleMask)
    : family (font.getName ().getString ()), size (font.getSize ()), style (font.getStyle () & styleMask)
{
	// A NaN size would not equal itself, so its key could never be found again.
	if (!std::isfinite (size) || size <= 0.)
		size = kDefaultSize;
	if (family.empty ())
		family = "Arial";
}

std::size_t LayoutCache::KeyHash::operator() (const Key& key) const
{
	std::size_t h = std::hash<std::string_view> () (key.text);
	h = combine (h, std::hash<std::string_view> () (key.font.family));
	h = combine (h, std::hash<double> () (key.font.size));
	return combine (h, std::hash<int32_t> () (key.font.style));
}

// Capacity is at least 1, since with 0 the first get would evict from an empty list.
LayoutCache::LayoutCache (PangoContext* (*context) (), Make make, std::size_t capacity)
    : context (context), make (make), capacity (capacity > 0 ? capacity : 1),
      surfaceOptions (cairo_font_options_create (), &cairo_font_options_destroy),
      readOptions (cairo_font_options_create (), &cairo_font_options_destroy)
{
	// Buckets for a full cache up front: the index never rehashes.
	index.reserve (this->capacity + 1);
}

LayoutCache::~LayoutCache ()
{
	for (Entry& entry : entries)
		g_object_unref (entry.layout);
}

void LayoutCache::follow (cairo_t* cr)
{
	cairo_matrix_t m;
	cairo_get_matrix (cr, &m);
	const std::array<double, 4> now{m.xx, m.yx, m.xy, m.yy};
	cairo_surface_get_font_options (cairo_get_target (cr), readOptions.get ());
	if (followed && now == scale && cairo_font_options_equal (readOptions.get (), surfaceOptions.get ()))
		return;
	pango_cairo_update_context (cr, context ());
	followed = true;
	scale = now;
	// The options just read become the remembered ones, and the old object is refilled by the next
	// call.
	std::swap (surfaceOptions, readOptions);
}

PangoLayout* LayoutCache::get (const CFontDesc& font, const char* utf8)
{
	const Key key{FontView (font, ~0), utf8};
	if (auto it = index.find (key); it != index.end ())
	{
		// Splicing moves the node without invalidating its iterator, so the index needs no update.
		entries.splice (entries.begin (), entries, it->second);
		return it->second->layout;
	}
	if (entries.size () >= capacity)
	{
		// The index entry goes first, while the strings its key looks at still exist. With
		// capacity 2, getting A, B, A and then C drops B.
		index.erase (entries.back ().key ());
		g_object_unref (entries.back ().layout);
		entries.pop_back ();
	}
	PangoLayout* layout = make (context (), font, utf8);
	entries.push_front (
	    Entry{std::string (key.font.family), key.font.size, key.font.style, std::string (key.text), layout});
	// The key is taken from the stored entry, as the one above looks at the caller's strings.
	index.emplace (entries.front ().key (), entries.begin ());
	return layout;
}

} // namespace VSTGUI::detail
