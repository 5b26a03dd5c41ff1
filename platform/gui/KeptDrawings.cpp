#include "platform/gui/KeptDrawings.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VSTGUI {

namespace {

// Every panel and button of the editor at 2x fits several times.
constexpr std::size_t kBudget = std::size_t (16) << 20;
constexpr double kMaxPixels = 4096. * 2048.;
// The keys of recent misses: a key seen again is worth an image.
constexpr std::size_t kSeenSlots = 64;
// Images unused over this many requests (those of a window size left
// behind) are freed whenever a new one is kept.
constexpr uint64_t kStaleAfter = 20000;

// The drawing's key with its scale, sub-pixel phase, size in pixels and
// antialiasing.
struct PlacedKey
{
	KeptDrawingKey key;
	double scaleX, scaleY, phaseX, phaseY, width, height;
	bool antialias;
	bool operator== (const PlacedKey&) const = default;
};

struct Kept
{
	PlacedKey key;
	SharedPointer<CBitmap> image;
	std::size_t bytes;
	uint64_t lastUse;
};

struct Store
{
	std::vector<Kept> images;
	std::vector<PlacedKey> seen;
	std::size_t nextSeen = 0;
	std::size_t bytes = 0;
	uint64_t clock = 0;

	Kept* find (const PlacedKey& key)
	{
		auto it = std::find_if (images.begin (), images.end (), [&] (const Kept& k) { return k.key == key; });
		return it == images.end () ? nullptr : &*it;
	}

	// True the second time a key is asked for.
	bool secondRequest (const PlacedKey& key)
	{
		auto it = std::find (seen.begin (), seen.end (), key);
		if (it != seen.end ())
		{
			it->key.kind = nullptr;
			return true;
		}
		if (seen.size () < kSeenSlots)
			seen.push_back (key);
		else
			seen[nextSeen] = key;
		nextSeen = (nextSeen + 1) % kSeenSlots;
		return false;
	}

	void erase (std::vector<Kept>::iterator it)
	{
		bytes -= it->bytes;
		if (it != images.end () - 1)
			*it = std::move (images.back ());
		images.pop_back ();
	}

	Kept& keep (const PlacedKey& key, SharedPointer<CBitmap> image, std::size_t size)
	{
		for (auto it = images.begin (); it != images.end ();)
			if (clock - it->lastUse > kStaleAfter)
				erase (it);
			else
				++it;
		while (!images.empty () && bytes + size > kBudget)
			erase (std::min_element (images.begin (), images.end (),
			                         [] (const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; }));
		bytes += size;
		images.push_back ({key, std::move (image), size, clock});
		return images.back ();
	}
};

Store& store ()
{
	static Store s;
	return s;
}

} // namespace

void drawKept (CDrawContext* context, const KeptDrawingKey& key, const CRect& box,
               const std::function<void (CDrawContext*)>& draw)
{
	if (!context)
		return;
	const CGraphicsTransform t = context->getCurrentTransform ();
	CRect d (box);
	t.transform (d);
	d.normalize ();
	// One pixel more on each side for the edges' antialiasing.
	const double left = std::floor (d.left) - 1, top = std::floor (d.top) - 1;
	const double width = std::ceil (d.right) + 1 - left, height = std::ceil (d.bottom) + 1 - top;
	if (context->getGlobalAlpha () != 1.f || t.m12 != 0. || t.m21 != 0. || !(t.m11 > 0.) || !(t.m22 > 0.) ||
	    !(width * height <= kMaxPixels) || std::abs (left) > 1e6 || std::abs (top) > 1e6)
	{
		draw (context);
		return;
	}
	Store& s = store ();
	++s.clock;
	const PlacedKey placed{key,
	                       t.m11,
	                       t.m22,
	                       d.left - std::floor (d.left),
	                       d.top - std::floor (d.top),
	                       d.getWidth (),
	                       d.getHeight (),
	                       context->getDrawMode ().antiAliasing ()};
	Kept* kept = s.find (placed);
	if (!kept)
	{
		if (!s.secondRequest (placed))
		{
			draw (context);
			return;
		}
		auto offscreen = COffscreenContext::create (CPoint (width, height));
		if (!offscreen)
		{
			draw (context);
			return;
		}
		offscreen->beginDraw ();
		offscreen->setDrawMode (context->getDrawMode ());
		// The context's own mapping, moved so that the image's top-left
		// pixel is the surface's pixel (left, top).
		offscreen->pushTransform (CGraphicsTransform (t.m11, 0, 0, t.m22, t.dx - left, t.dy - top));
		draw (offscreen.get ());
		offscreen->endDraw ();
		kept = &s.keep (placed, shared (offscreen->getBitmap ()),
		                static_cast<std::size_t> (width) * static_cast<std::size_t> (height) * 4);
	}
	kept->lastUse = s.clock;
	context->drawBitmapAtPixel (kept->image, static_cast<int> (left), static_cast<int> (top));
}

void forgetKeptDrawings ()
{
	// The lists' memory too: the module may be unloaded next.
	store () = Store ();
}

std::size_t keptDrawingBytes () { return store ().bytes; }

} // namespace VSTGUI
