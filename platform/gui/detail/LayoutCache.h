// Text layouts of one pango context, kept for the texts drawn again and
// again. A layout is found by its font and text without allocating, and the
// least recently used one makes room for a new one, so that a steady stream
// of new texts frees what it allocates.
#pragma once

#include "platform/gui/CFontDesc.h"

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace VSTGUI::detail {

// A font as the text caches tell fonts apart: the family (an empty name is
// Arial), the size in pixels (a size that is not finite and positive is the
// default), and the style bits kept by the mask.
struct FontView
{
	std::string_view family;
	double size;
	int32_t style;

	FontView (const CFontDesc& font, int32_t styleMask);
	FontView (std::string_view family, double size, int32_t style)
	    : family (family), size (size), style (style)
	{}
	bool operator== (const FontView&) const = default;
};

class LayoutCache
{
public:
	// Makes a new layout of the text in the font, with one reference.
	using Make = PangoLayout* (*)(PangoContext* context, const CFontDesc& font, const char* utf8);

	LayoutCache (PangoContext* (*context) (), Make make, std::size_t capacity);
	~LayoutCache ();
	LayoutCache (const LayoutCache&) = delete;
	LayoutCache& operator= (const LayoutCache&) = delete;

	// The cache keeps the layout's reference: it stays valid until the next
	// get. utf8 is not null.
	PangoLayout* get (const CFontDesc& font, const char* utf8);

	// Brings the context to the transform and the target surface's font
	// options of cr. Only a change is passed on: pango re-lays out every
	// layout of a context it updates, even to the same state.
	void follow (cairo_t* cr);
	std::size_t size () const { return entries.size (); }

private:
	struct Key
	{
		FontView font;
		std::string_view text;
		bool operator== (const Key&) const = default;
	};
	struct KeyHash
	{
		std::size_t operator() (const Key& key) const;
	};
	// Owns the strings the index's keys look at; list nodes never move.
	struct Entry
	{
		std::string family;
		double size;
		int32_t style;
		std::string text;
		PangoLayout* layout;
		Key key () const { return {FontView (family, size, style), text}; }
	};

	using FontOptions = std::unique_ptr<cairo_font_options_t, decltype (&cairo_font_options_destroy)>;

	PangoContext* (*context) ();
	Make make;
	std::size_t capacity;
	std::list<Entry> entries; // most recently used first
	std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
	// What the context was last brought to: the transform without its
	// translation, which pango does not use, and the surface's options.
	bool followed{false};
	std::array<double, 4> scale{};
	FontOptions surfaceOptions;
	FontOptions readOptions; // filled per call, so that reading allocates nothing
};

} // namespace VSTGUI::detail
