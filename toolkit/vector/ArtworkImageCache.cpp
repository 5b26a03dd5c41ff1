/*
 * Stores bitmaps by owner address and key, ageing them by a clock that counts look-ups. A caller
 * runs find, on a miss admit, and if that agrees insert, which stamps the image with the time of
 * the last find. Entries lie unordered in a vector, so a returned pointer holds only until the
 * next insertion or removal.
 */
#include "toolkit/vector/ArtworkImageCache.h"

#include <algorithm>
#include <new>

namespace {
constexpr std::size_t kSeenSlots = 64;

// Four bytes per device pixel: 100 by 50 at scale 2 gives 200 * 100 * 4 = 80000.
std::size_t bytesOf(VSTGUI::CBitmap* bitmap)
{
	const double scale = bitmap->getScaleFactor();
	return static_cast<std::size_t>(bitmap->getWidth() * scale + 0.5) *
	       static_cast<std::size_t>(bitmap->getHeight() * scale + 0.5) * 4;
}
} // namespace

ArtworkImageCache& ArtworkImageCache::get()
{
	// Never destroyed, since artwork held in statics forgets its images at
	// exit, and kept in the module's static storage rather than on the heap,
	// so that a host unloading the module finds nothing left behind once
	// clear() has freed the images.
	alignas(ArtworkImageCache) static unsigned char storage[sizeof(ArtworkImageCache)];
	static ArtworkImageCache* cache = new (storage) ArtworkImageCache;
	return *cache;
}

const ArtworkImageCache::Image* ArtworkImageCache::find(const void* owner, const ArtworkImageKey& key)
{
	++clock;
	for (Entry& e : entries)
		if (e.owner == owner && e.key == key)
		{
			e.lastUse = clock;
			return &e.image;
		}
	return nullptr;
}

bool ArtworkImageCache::admit(const void* owner, const ArtworkImageKey& key)
{
	if (!enabled)
		return false;
	for (Seen& s : seen)
		if (s.owner == owner && s.key == key)
		{
			// Frees the slot; if no image gets stored, the drawing must be asked for twice again.
			s.owner = nullptr;
			return true;
		}
	if (seen.size() < kSeenSlots)
		seen.push_back({owner, key});
	else
		seen[nextSeen] = {owner, key};
	// Also advances while the list grows, so after 64 entries it is back at 0, the oldest slot.
	nextSeen = (nextSeen + 1) % kSeenSlots;
	return false;
}

const ArtworkImageCache::Image* ArtworkImageCache::insert(const void* owner, const ArtworkImageKey& key,
                                                          const Image& image)
{
	if (!enabled || !image.bitmap)
		return nullptr;
	const std::size_t size = bytesOf(image.bitmap);
	// Checked before trimming, which would otherwise empty the cache for an image that cannot fit.
	if (size > budget)
		return nullptr;
	trim(size);
	image.bitmap->remember();
	entries.push_back({owner, key, image, size, clock});
	bytes += size;
	return &entries.back().image;
}

void ArtworkImageCache::trim(std::size_t incoming)
{
	// Runs downwards because erase moves the last entry, already checked, into the gap.
	for (std::size_t i = entries.size(); i-- > 0;)
		if (clock - entries[i].lastUse > kStaleAfter)
			erase(i);
	while (!entries.empty() && bytes + incoming > budget)
	{
		const auto oldest =
		    std::min_element(entries.begin(), entries.end(),
		                     [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
		erase(static_cast<std::size_t>(oldest - entries.begin()));
	}
}

void ArtworkImageCache::erase(std::size_t i)
{
	bytes -= entries[i].bytes;
	entries[i].image.bitmap->forget();
	entries[i] = entries.back();
	entries.pop_back();
}

void ArtworkImageCache::forget(const void* owner)
{
	for (std::size_t i = entries.size(); i-- > 0;)
		if (entries[i].owner == owner)
			erase(i);
	// Blanked so that a new object at the same address does not count as already seen.
	for (Seen& s : seen)
		if (s.owner == owner)
			s.owner = nullptr;
}

void ArtworkImageCache::clear()
{
	while (!entries.empty())
		erase(entries.size() - 1);
	// The lists' memory too: clear() is the cache's last word before unload.
	std::vector<Entry>().swap(entries);
	std::vector<Seen>().swap(seen);
	nextSeen = 0;
}

void ArtworkImageCache::setEnabled(bool on)
{
	enabled = on;
	if (!on)
		clear();
}

void ArtworkImageCache::setBudget(std::size_t newBudget)
{
	budget = newBudget;
	trim(0);
}
