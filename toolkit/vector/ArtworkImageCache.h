#pragma once
// Drawn artwork kept as images in the drawing surface's own pixels, so that
// a drawing of hundreds of shapes costs one image copy on every later frame.
// An image is made for one drawing at one device scale, sub-pixel phase,
// colour, colour mode and dim, and is copied pixel for pixel, so a picture
// from the cache matches drawing the paths up to the rounding of the
// blending. A drawing is kept from its second request on: one that moves
// (a new phase or angle every frame) is never worth an image and is drawn
// directly. Memory is bounded by a byte budget over all drawings, with the
// least recently used images freed first and images unused for a long while
// freed whenever a new one is made (so a resize or a new tint gives back the
// images of the old size or tint). GUI thread only.

#include "platform/gui/CBitmap.h"
#include "platform/gui/CColor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ArtworkImageKey
{
	double scaleX = 0, scaleY = 0; // device pixels per drawing unit
	double phaseX = 0, phaseY = 0; // sub-pixel phase of the placement, 0..1
	VSTGUI::CColor colour;
	int colourMode = 0;
	float dim = 0;
	bool operator==(const ArtworkImageKey&) const = default;
};

class ArtworkImageCache
{
public:
	// 32 MiB: every drawing of the editor at 2x fits several times.
	static constexpr std::size_t kDefaultBudget = std::size_t(32) << 20;
	// Images unused over this many look-ups are stale.
	static constexpr uint64_t kStaleAfter = 20000;
	// No image for a drawing larger than this many pixels.
	static constexpr double kMaxPixels = 4096. * 2048.;

	struct Image
	{
		VSTGUI::CBitmap* bitmap = nullptr;
		int dx = 0, dy = 0; // the image's top-left from the placement's whole pixel
		bool setsFill = false;
		VSTGUI::CColor lastFill; // what drawing the paths leaves as the fill colour
	};

	static ArtworkImageCache& get();

	// The image of owner's drawing under key, or null.
	const Image* find(const void* owner, const ArtworkImageKey& key);
	// True when the same drawing under the same key was asked for recently:
	// only then is an image worth making.
	bool admit(const void* owner, const ArtworkImageKey& key);
	// Keeps an image (taking a reference to its bitmap) and frees stale ones
	// and, over the budget, the least recently used ones.
	const Image* insert(const void* owner, const ArtworkImageKey& key, const Image& image);
	// Frees every image of owner (its paths changed or it is gone).
	void forget(const void* owner);
	// Frees every image and the cache's own lists; the module does it last
	// before it is unloaded.
	void clear();

	void setEnabled(bool on);
	bool isEnabled() const { return enabled; }
	void setBudget(std::size_t bytes);
	std::size_t bytesInUse() const { return bytes; }
	std::size_t imageCount() const { return entries.size(); }

	ArtworkImageCache(const ArtworkImageCache&) = delete;
	ArtworkImageCache& operator=(const ArtworkImageCache&) = delete;

private:
	ArtworkImageCache() = default;

	struct Entry
	{
		const void* owner;
		ArtworkImageKey key;
		Image image;
		std::size_t bytes;
		uint64_t lastUse;
	};
	struct Seen
	{
		const void* owner = nullptr;
		ArtworkImageKey key;
	};

	void erase(std::size_t i);
	void trim(std::size_t incoming);

	std::vector<Entry> entries;
	std::vector<Seen> seen; // a ring of recent misses
	std::size_t nextSeen = 0;
	std::size_t bytes = 0;
	std::size_t budget = kDefaultBudget;
	uint64_t clock = 0;
	bool enabled = true;
};
