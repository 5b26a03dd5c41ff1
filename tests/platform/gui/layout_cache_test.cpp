// The text layout cache: hits make nothing, a full cache gives up its least
// recently used layout (and that layout's reference), and whatever was
// evicted, a font and text always get a layout of that font and text. The
// context follows a drawing's scale, and only a change of it lays the
// layouts out again.
#include "platform/gui/detail/LayoutCache.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace nbtest {
namespace {

using VSTGUI::CFontDesc;
using VSTGUI::detail::LayoutCache;

// Tests a cache that returns one PangoLayout per font and text, taking its context and its new
// layouts from two functions given to the constructor. testContext supplies one context shared by
// these tests, makeTestLayout counts each layout it builds, and laysOut reads text, family and
// size back from a layout. A test can so tell a hit from a miss by the counter or by the pointer,
// and a wrong layout by its content.
PangoContext* testContext()
{
	// Created on the first call and kept: the scale test reads the matrix back through this
	// function, so it must get the same context as the cache.
	static PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
	return context;
}

int made = 0;

PangoLayout* makeTestLayout(PangoContext* context, const CFontDesc& font, const char* utf8)
{
	// Only a miss in the cache gets here, so this counts layouts built, not requests.
	++made;
	PangoLayout* layout = pango_layout_new(context);
	PangoFontDescription* d = pango_font_description_new();
	pango_font_description_set_family(d, font.getName().getString().c_str());
	// Pango counts 1024 units to a pixel, so a size of 12.5 becomes 12800. The style is not passed
	// on, so laysOut cannot tell bold from plain.
	pango_font_description_set_absolute_size(d, font.getSize() * PANGO_SCALE);
	pango_layout_set_font_description(layout, d);
	// The layout has taken its own copy of the description, so this one must be freed here.
	pango_font_description_free(d);
	pango_layout_set_text(layout, utf8, -1);
	return layout;
}

struct Text
{
	const char* family;
	double size;
	int32_t style;
	std::string text;
};

// The layout holds the text and font it was asked for.
::testing::AssertionResult laysOut(PangoLayout* layout, const Text& t)
{
	if (t.text != pango_layout_get_text(layout))
		return ::testing::AssertionFailure()
		       << "text \"" << pango_layout_get_text(layout) << "\" for \"" << t.text << "\"";
	const PangoFontDescription* d = pango_layout_get_font_description(layout);
	if (std::string(pango_font_description_get_family(d)) != t.family ||
	    pango_font_description_get_size(d) != static_cast<int>(t.size * PANGO_SCALE))
		return ::testing::AssertionFailure() << "another font for \"" << t.text << "\"";
	return ::testing::AssertionSuccess();
}

class LayoutCacheTest : public ::testing::Test
{
protected:
	void SetUp() override { made = 0; }

	PangoLayout* get(LayoutCache& cache, const Text& t)
	{
		// The font dies when this returns, so a later hit has to come from equal values and not
		// from the address of the font object.
		const CFontDesc font(t.family, t.size, t.style);
		return cache.get(font, t.text.c_str());
	}
};

TEST_F(LayoutCacheTest, KeysThatDifferInAnyPartAreDifferentLayouts)
{
	// Room for more than the nine texts, so no eviction disturbs the counts.
	LayoutCache cache(testContext, makeTestLayout, 16);
	// Near misses on purpose: a trailing space, a prefix, a size that equals 12 once cut to an
	// integer, and styles differing by one flag.
	const Text texts[] = {
	    {"Arial", 12, 0, "Gain"},
	    {"Arial", 12, 0, "Gain "},
	    {"Arial", 12, 0, "Gai"},
	    {"Arial", 13, 0, "Gain"},
	    {"Arial", 12.5, 0, "Gain"},
	    {"Arial", 12, VSTGUI::kBoldFace, "Gain"},
	    {"Arial", 12, VSTGUI::kUnderlineFace, "Gain"},
	    {"Courier New", 12, 0, "Gain"},
	    {"Arial", 12, 0, "a text longer than any short string kept in place"},
	};
	std::vector<PangoLayout*> first;
	for (const Text& t : texts)
		first.push_back(get(cache, t));
	EXPECT_EQ(made, static_cast<int>(std::size(texts)));
	for (size_t i = 0; i < std::size(texts); ++i)
	{
		EXPECT_EQ(get(cache, texts[i]), first[i]) << texts[i].text << " at " << texts[i].size;
		EXPECT_TRUE(laysOut(first[i], texts[i]));
	}
	EXPECT_EQ(made, static_cast<int>(std::size(texts))) << "a hit makes no layout";
}

TEST_F(LayoutCacheTest, AFullCacheEvictsTheLeastRecentlyUsed)
{
	LayoutCache cache(testContext, makeTestLayout, 3);
	const Text a{"Arial", 10, 0, "A"}, b{"Arial", 10, 0, "B"}, c{"Arial", 10, 0, "C"}, d{"Arial", 10, 0, "D"};
	PangoLayout* layoutA = get(cache, a);
	PangoLayout* layoutB = get(cache, b);
	// GObject sets layoutB to null when the layout is finalised. This shows the release without
	// touching freed memory, and it happens only if the cache held the last reference.
	g_object_add_weak_pointer(G_OBJECT(layoutB), reinterpret_cast<gpointer*>(&layoutB));
	get(cache, c);
	// This hit changes the order of use from A, B, C to B, C, A, so D pushes out B and not A, the
	// first one inserted.
	EXPECT_EQ(get(cache, a), layoutA) << "A is now the most recently used";
	get(cache, d);
	EXPECT_EQ(cache.size(), 3u);
	EXPECT_EQ(layoutB, nullptr) << "B, the least recently used, was evicted and its layout freed";
	made = 0;
	EXPECT_EQ(get(cache, a), layoutA);
	get(cache, c);
	get(cache, d);
	EXPECT_EQ(made, 0) << "A, C and D stayed";
	// B has to come last: making it evicts another layout, which would spoil the count of hits
	// above.
	EXPECT_TRUE(laysOut(get(cache, b), b));
	EXPECT_EQ(made, 1) << "B is made anew";
}

TEST_F(LayoutCacheTest, AStreamOfNewTextsStaysWithinTheBoundAndKeepsEveryKeyRight)
{
	// Far fewer places than the 100 texts of a round, so each text is gone again before the next
	// round asks for it.
	constexpr size_t kCapacity = 8;
	LayoutCache cache(testContext, makeTestLayout, kCapacity);
	const Text label{"Arial", 11, 0, "Jack 3"};
	std::vector<Text> stream;
	for (int i = 0; i < 100; ++i)
		stream.push_back({"Arial", 10. + i % 3, 0, "event " + std::to_string(i)});
	for (int round = 0; round < 3; ++round)
		for (size_t i = 0; i < stream.size(); ++i)
		{
			ASSERT_TRUE(laysOut(get(cache, stream[i]), stream[i])) << "round " << round;
			EXPECT_LE(cache.size(), kCapacity);
			// A label drawn between the new texts stays cached throughout.
			if (i % 4 == 0)
			{
				// Four new texts arrive between two uses of the label, also across rounds. That is
				// fewer than the eight places, so the label is never the oldest entry.
				ASSERT_TRUE(laysOut(get(cache, label), label));
			}
		}
	EXPECT_EQ(made, 3 * 100 + 1) << "each new text made once per round, the label once";
	EXPECT_EQ(cache.size(), kCapacity);
}

TEST_F(LayoutCacheTest, TheContextFollowsTheScaleAndOnlyAChangeLaysOutAgain)
{
	LayoutCache cache(testContext, makeTestLayout, 4);
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
	auto scaleOf = [] {
		// Pango returns null while no matrix is set, which means a scale of 1.
		const PangoMatrix* m = pango_context_get_matrix(testContext());
		return m ? m->xx : 1.;
	};
	const Text t{"Arial", 10, 0, "Gain 7"};
	for (int round = 0; round < 2; ++round)
	{
		// A new cairo context each round, as each paint brings one.
		cairo_t* cr = cairo_create(surface);
		// In the second round this takes the shared context back from scale 2 to 1, so the serial
		// must be read after it.
		cache.follow(cr);
		PangoLayout* layout = get(cache, t);
		// The serial changes when the layout or its context changes, so an equal serial means that
		// nothing was laid out again.
		const guint laidOut = pango_layout_get_serial(layout);
		cairo_translate(cr, 13, 5);
		cache.follow(cr);
		EXPECT_EQ(pango_layout_get_serial(layout), laidOut) << "a move alone keeps the layout";
		EXPECT_EQ(scaleOf(), 1.);
		cairo_scale(cr, 2, 2);
		cache.follow(cr);
		EXPECT_NE(pango_layout_get_serial(layout), laidOut) << "a new scale lays it out again";
		EXPECT_EQ(scaleOf(), 2.);
		// The same pointer: a change of scale renews the layout in place and does not make a
		// second entry.
		EXPECT_EQ(get(cache, t), layout);
		cairo_destroy(cr);
	}
	cairo_surface_destroy(surface);
}

} // namespace
} // namespace nbtest
